// Delivery of touches to UI elements: clicks through nested elements, groups, drags, listeners.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_group.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Records the pointer events it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // Both the copied-button test and the toggle test instantiate objects that carry a Recorder,
    // and the former then fetches it from the copy. DragRecorder is not copied anywhere here and
    // goes without the macro.
    ENGINE_CLONEABLE(Recorder)
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Records drags only.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // With no pointer handlers in this class, a press on a child button is not contested; the drag
    // test counts on that, with the button taking the press and this object the drag.
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

// Every test starts from a fresh tree centred on the screen point (200, 150). The panel covers x
// 50 to 350 and y 50 to 250, the button x 150 to 250 and y 125 to 175, the label x 180 to 220 and
// y 140 to 160. The tap points in the tests are picked from these ranges, so changing a size here
// can move a point onto another element.
class EventSystemTest : public UITest {
  protected:
    // Panel (group) > button (image + button) > label (image, no handler).
    void SetUp() override {
        // The base fixture comes first because everything below is built with what it sets up.
        UITest::SetUp();
        panel = Rect("panel", {0, 0}, {300, 200});
        panel->gameObject()->AddComponent<Image>();
        group = panel->gameObject()->AddComponent<UIGroup>();
        // The recorder handles every kind of pointer event, so anything that climbs past the
        // button ends up in its log.
        panelRec = panel->gameObject()->AddComponent<Recorder>();
        RectTransform* b = Rect("button", {0, 0}, {100, 50}, panel);
        b->gameObject()->AddComponent<Image>();
        button = b->gameObject()->AddComponent<Button>();
        // The lambda counts into the fixture's own field. GoogleTest makes a new fixture object
        // for each test, so the count starts at 0 each time.
        button->onClick.AddListener([this] { ++clicks; });
        RectTransform* l = Rect("label", {0, 0}, {40, 20}, b);
        // The image puts the label on top of the button for the ray although it handles nothing,
        // which forces events to climb to a parent.
        l->gameObject()->AddComponent<Image>();
    }
    RectTransform* panel = nullptr;
    UIGroup* group = nullptr;
    Recorder* panelRec = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// The object that is hit need not be the one that handles the press. A press climbs from the label
// to the nearest ancestor that handles it and stops there, while enter and exit reach the panel
// even though a child was hit.
TEST_F(EventSystemTest, TapOnANestedLabelClicksTheButtonAbove) {
    Tap({200, 150});  // the label, inside the button, inside the panel
    EXPECT_EQ(clicks, 1);
    // The button took down, up and click; the panel only saw the pointer come and go.
    EXPECT_EQ(panelRec->log, (Log{"enter", "exit"}));
    Tap({60, 150});  // the panel outside the button
    EXPECT_EQ(clicks, 1);
    // The log is not cleared between the taps, so the first two entries are left from the first
    // one. The second tap hits the panel itself, which now gets the press and the click, while the
    // button's count stays at 1.
    EXPECT_EQ(panelRec->log, (Log{"enter", "exit", "enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, MouseHoversAndReportsWhatItIsOver) {
    // Queued input takes effect in the next Step. A move without any press is enough for the hover
    // state and the enter event.
    Input::Queue(InputEvent::PointerMove({200, 150}));
    Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(panelRec->log, (Log{"enter"}));
    auto hits = events->RaycastAll({200, 150});
    // An assertion rather than an expectation, since the lines below index into the result.
    ASSERT_EQ(hits.size(), 3u);  // label, button, panel: topmost first
    EXPECT_EQ(hits[0].gameObject->name, "label");
    EXPECT_EQ(hits[2].gameObject->name, "panel");
    // The point lies below and to the left of the panel's corner at (50, 50), so the ray hits
    // nothing and both button and panel must let go of the hover.
    Input::Queue(InputEvent::PointerMove({10, 10}));
    Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(panelRec->log, (Log{"enter", "exit"}));
    // The last known mouse position is (10, 10), off the panel. The press brings its own position,
    // so the click lands on the button without a move before it.
    Input::Queue(InputEvent::PointerDown(0, {200, 150}));
    Step();
    Input::Queue(InputEvent::PointerUp(0, {200, 150}));
    Step();
    EXPECT_EQ(clicks, 1);
}

// The first row has everything on and each later row turns off a single switch, so a failing row
// points at one cause.
TEST_F(EventSystemTest, GroupsDecideInteractionAndRayCastBlocking) {
    struct Case {
        const char* name;
        bool interactable, blocks, buttonInteractable, eventsOn;
        // The expected number, compared with the fixture's counter of the same name.
        int clicks;
        // False in every row: a tap the button refuses must not fall through to the panel behind
        // it.
        bool panelSeesClick;
    } cases[] = {
        {"all on", true, true, true, true, 1, false},
        {"group not interactable: the button swallows the tap", false, true, true, true, 0, false},
        {"button not interactable", true, true, false, true, 0, false},
        {"group lets touches through: nothing below is hit", true, false, true, true, 0, false},
        {"event system off", true, true, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the log are shared by all rows, so they are emptied here. All four
        // switches are also written anew in each row, which keeps the rows independent of their
        // order.
        clicks = 0;
        panelRec->log.clear();
        group->interactable = c.interactable;
        // The group sits on the panel itself, so without ray blocking the panel, button and label
        // all drop out together. That is why the panel sees no click in this row either.
        group->blocksRaycasts = c.blocks;
        button->SetInteractable(c.buttonInteractable);
        events->SetEnabled(c.eventsOn);
        Tap({200, 150});
        EXPECT_EQ(clicks, c.clicks);
        // The search is for the click alone, because enter and exit entries may differ from row to
        // row.
        bool sawClick = std::find(panelRec->log.begin(), panelRec->log.end(), "click") != panelRec->log.end();
        EXPECT_EQ(sawClick, c.panelSeesClick);
    }
}

TEST_F(EventSystemTest, NestedGroupsCombineUpToAnIgnoringGroup) {
    auto* inner = button->gameObject()->AddComponent<UIGroup>();
    group->alpha = 0.5f;
    inner->alpha = 0.5f;
    group->interactable = false;
    // Alphas multiply up the chain: 0.5 of the inner group times 0.5 of the panel's group gives
    // 0.25. Interaction needs the consent of each group, so the outer one alone blocks the button.
    EXPECT_FLOAT_EQ(UIGroup::AlphaAt(button->transform()), 0.25f);
    EXPECT_FALSE(UIGroup::InteractableAt(button->transform()));
    EXPECT_FALSE(button->IsInteractable());
    // The walk up now ends at the inner group. Its own alpha of 0.5 still counts, but the panel's
    // alpha and its interaction lock no longer reach the button.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(UIGroup::AlphaAt(button->transform()), 0.5f);
    EXPECT_TRUE(button->IsInteractable());
    // A disabled group counts for nothing, its ignore flag included. The alpha is again 0.5, but
    // this time it is the panel's, which shows in the button being locked again.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(UIGroup::AlphaAt(button->transform()), 0.5f);
    EXPECT_FALSE(button->IsInteractable());
}

// The release arrives while the system is off, so nobody can pair it with the press. The press
// must be dropped, leaving neither a late click nor a button that stays down.
TEST_F(EventSystemTest, TurningTheSystemOffMidPressNeverClicks) {
    Input::Queue(InputEvent::TouchDown(0, {200, 150}));
    Step();
    events->SetEnabled(false);
    Input::Queue(InputEvent::TouchUp(0, {200, 150}));
    Step();
    events->SetEnabled(true);
    // One more frame with the system back on gives a leftover press the chance to show itself
    // before the checks.
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());
}

// Three presses tell the listeners apart: the bound one hears all three, `a` leaves after the
// first, and `b` goes with RemoveAllListeners after the second.
TEST_F(EventSystemTest, CodeListenersComeAndGoWhileSceneBoundOnesStay) {
    int bound = 0, a = 0, b = 0;
    // This button has no image, as Press calls it directly and no ray has to find it.
    Button* other = Rect("other", {0, 0}, {10, 10})->gameObject()->AddComponent<Button>();
    other->onClick.AddPersistentListener([&] { ++bound; });
    ListenerToken ta = other->onClick.AddListener([&] { ++a; });
    // The token is dropped here, yet the listener stays: `b` is still called on the second press.
    // A token is needed just for removing a single listener.
    other->onClick.AddListener([&] { ++b; });
    other->Press();
    EXPECT_TRUE(other->onClick.RemoveListener(ta));
    // A token works once; a second removal finds nothing and reports false.
    EXPECT_FALSE(other->onClick.RemoveListener(ta));
    other->Press();
    other->onClick.RemoveAllListeners();
    other->Press();
    EXPECT_EQ(bound, 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(other->onClick.GetPersistentEventCount(), 1);
    // This count covers the listeners added from code, while the bound one is counted separately
    // above.
    EXPECT_EQ(other->onClick.listenerCount(), 0);
}

TEST_F(EventSystemTest, CopiedButtonsCallTheirOwnBoundTargets) {
    Object* proto = Rect("proto", {0, 0}, {10, 10})->gameObject();
    auto* rec = proto->AddComponent<Recorder>();
    auto* btn = proto->AddComponent<Button>();
    // The target is handed over as an argument and not captured. This lets the copy pass its own
    // Recorder to the function; a captured pointer would still lead to the original's.
    btn->onClick.AddPersistentListener<Recorder>(rec, [](Recorder* r) { r->log.push_back("bound"); });
    // The original is never pressed in this test, so this can run just if the copy had taken the
    // listener along.
    btn->onClick.AddListener([] { FAIL() << "code listeners are not copied"; });
    Object* copy = Object::Instantiate(proto, root);
    copy->GetComponent<Button>()->Press();
    // The empty log shows that the copy's press did not reach back to the object it was made from.
    EXPECT_TRUE(rec->log.empty());
    EXPECT_EQ(copy->GetComponent<Recorder>()->log, (Log{"bound"}));
}

TEST_F(EventSystemTest, DragStartsAfterTheThresholdAndCancelsTheClick) {
    // A drag area with a button on it: the button takes the press, the area the drag.
    auto* area = Rect("area", {0, 60}, {100, 40}, panel);
    area->gameObject()->AddComponent<Image>();
    auto* rec = area->gameObject()->AddComponent<DragRecorder>();
    auto* onArea = Rect("onArea", {0, 0}, {100, 40}, area)->gameObject();
    onArea->AddComponent<Image>();
    int areaClicks = 0;
    onArea->AddComponent<Button>()->onClick.AddListener([&] { ++areaClicks; });
    // All moves are measured against the press at x 200. The move to 205 is 5 pixels and stays
    // below the limit of 10, the move to 215 is 15 pixels and starts the drag.
    events->pixelDragThreshold = 10;
    Input::Queue(InputEvent::TouchDown(0, {200, 210}));
    Step();
    Input::Queue(InputEvent::TouchMove(0, {205, 210}));  // under the threshold
    Step();
    EXPECT_TRUE(rec->log.empty());
    Input::Queue(InputEvent::TouchMove(0, {215, 210}));
    Step();
    Input::Queue(InputEvent::TouchMove(0, {230, 200}));
    Step();
    // The release point (230, 200) still lies on the button, which spans x 150 to 250 and y 190 to
    // 230. So it is the drag that cancels the click, not the finger leaving the button.
    Input::Queue(InputEvent::TouchUp(0, {230, 200}));
    Step();
    // Two moves past the threshold give two drag entries, with begin ahead of the first; the small
    // move leaves no trace.
    EXPECT_EQ(rec->log, (Log{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(areaClicks, 0);
    // A short tap on the same button still clicks.
    Tap({200, 210});
    EXPECT_EQ(areaClicks, 1);
}

TEST_F(EventSystemTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* tg = panel->gameObject()->AddComponent<ToggleGroup>();
    // Offsets count from the panel's centre at (200, 150), so t1 is centred on (100, 70) and t2 on
    // (300, 70), the points tapped below.
    Toggle* t1 = Rect("t1", {-100, -80}, {40, 30}, panel)->gameObject()->AddComponent<Toggle>();
    Toggle* t2 = Rect("t2", {100, -80}, {40, 30}, panel)->gameObject()->AddComponent<Toggle>();
    t1->gameObject()->AddComponent<Image>();
    t2->gameObject()->AddComponent<Image>();
    // Records t1 alone. It hears true from its own tap and false when t2 takes over; joining the
    // group and the second tap on t2 add nothing.
    std::vector<bool> changes;
    t1->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    t1->SetGroup(tg);
    t2->SetGroup(tg);
    Tap({100, 70});  // t1 on
    EXPECT_TRUE(t1->isOn());
    Tap({300, 70});  // t2 on switches t1 off
    EXPECT_TRUE(t2->isOn());
    EXPECT_FALSE(t1->isOn());
    Tap({300, 70});  // the last one on stays on
    EXPECT_TRUE(t2->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // A copied panel gets its own group with the copied toggles only.
    Object* copy = Object::Instantiate(panel->gameObject(), root);
    auto* tgCopy = copy->GetComponent<ToggleGroup>();
    // The copies must find the copied group, not the original one. Here that group holds two
    // toggles, and the loop checks that both sit under the copied panel.
    ASSERT_EQ(tgCopy->toggles().size(), 2u);
    for (Toggle* t : tgCopy->toggles()) EXPECT_EQ(t->gameObject()->transform()->parent(), copy->transform());
    // Still two: the copied toggles have not joined the original group as well.
    EXPECT_EQ(tg->toggles().size(), 2u);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextAndEndsTheEdit) {
    auto* o = Rect("field", {0, -80}, {200, 30}, panel)->gameObject();
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    // The text "ab한c" is 4 characters but 6 bytes in UTF-8, so a limit on bytes would have cut it
    // sooner.
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Tap({200, 70});
    // Typed text goes to the focused field, so without focus the remaining steps would mean
    // nothing.
    ASSERT_TRUE(field->isFocused());
    Input::Queue(InputEvent::Typed("ab"));
    Step();
    Input::Queue(InputEvent::Typed("한cd"));  // the limit counts characters, not bytes
    Step();
    // Input that is too long is cut, not refused: of the three new characters two still fit and
    // the "d" is lost.
    EXPECT_EQ(field->text(), "ab한c");
    Input::Queue(InputEvent::KeyDown(KeyCode::Backspace));
    Step();
    EXPECT_EQ(field->text(), "ab한");
    // Backspace is let go before Return goes down; both events are taken in order within one step.
    Input::Queue(InputEvent::KeyUp(KeyCode::Backspace));
    Input::Queue(InputEvent::KeyDown(KeyCode::Return));
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab한"}));
    // Escape puts back the text of the moment the edit began.
    Tap({200, 70});
    Input::Queue(InputEvent::KeyUp(KeyCode::Return));
    // The field holds 3 of its 4 characters, so there is room for the "z" and Escape has a change
    // to undo.
    Input::Queue(InputEvent::Typed("z"));
    Step();
    Input::Queue(InputEvent::KeyDown(KeyCode::Escape));
    Step();
    EXPECT_EQ(field->text(), "ab한");
    // Escape ends the edit too, so the listener is called a second time even though the text went
    // back.
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace engine
