// The older title scene, the development menu of the older screens, and their registration.
#include "content/legacy_screens.h"

#include <algorithm>

#include "content/legacy_kit.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "framework/profile/user.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/legacy_screens_menu.h"
#include "screens/legacy/title_view.h"
#include "screens/legacy/user_name_input.h"

namespace content {

namespace legacy {

using engine::Color;
using engine::Object;
using engine::UIBuilder;
using Legacy::TitleView;
using Legacy::UserNameInput;

namespace {

// The order fills the picker row by row, four to a row, and the first name becomes the button
// listed in UserNameInput's m_Btn. Each name is also the name of a picture under "Country/".
const char* const kFlags[] = {"English", "Korea", "Japan", "China",    "Taiwan", "France",
                              "Germany", "Italy", "Spain", "Portugal", "Turkey", "Arab"};

// Makes an object that already has its image into a button that sends id to the screen. Unlike the
// kit's buttons it has no case for a null screen, so one must be given.
engine::Button* Bound(Object* o, Orbisk::UI::UIMono* screen, int id) {
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        screen,
        std::function<void(Orbisk::UI::UIMono*)>([id](Orbisk::UI::UIMono* s) { s->OnButtonEvent(id); }));
    return button;
}

// A big bottom button: a picture, a caption and, for the colour, an ad badge.
engine::Button* ShopButton(const std::string& name, engine::Transform* parent, float x, Color color,
                           const std::string& pic, const std::string& caption, TitleView* title,
                           TitleView::BTN id, engine::Text** label, bool ad = false) {
    // The three shop buttons share this size and height and differ in x. The caption's text comes
    // back through label, because the caller needs it for the screen's m_Txt.
    auto* b = MakeButton(name, parent, {310, 250}, {x, -640}, color, title, static_cast<int>(id));
    Picture("Icon", b->transform(), pic, {150, 150}, {0, 30});
    *label = Label(name + "Label", b->transform(), caption, 44, {290, 60}, {0, -78}, kInk);
    if (ad) Picture("Ad", b->transform(), "ad", {80, 80}, {118, 90});
    return b;
}

}  // namespace

// Builds the title from back to front, then wires it up. The name field and flag list belong to a
// UserNameInput of their own, and several of their parts are listed in both components, so the
// pointers are handed over at the end, when all objects exist.
void BuildTitle(engine::Scene&) {
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->backgroundColor = Color{0.15f, 0.16f, 0.42f, 1};
    cam->clearFlags = engine::CameraClearFlags::SolidColor;

    Object* canvas = ScreenCanvas("TitleCanvas", 950);
    Object* screenObj = UIBuilder::Stretch("TitleView", canvas->transform());
    auto* title = screenObj->AddComponent<TitleView>();
    title->m_Transform = UIBuilder::Rect(screenObj);
    title->_randomColors = {kPink, kYellow, kGreen, kBlue, kViolet};
    engine::Transform* s = screenObj->transform();

    // The middle: the hero, and the tap-anywhere start with its word.
    Picture("Glow", s, "glow", {820, 820}, {0, 260}, Color{1, 0.9f, 0.6f, 0.35f});
    Picture("Pedestal", s, "pedestal", {500, 160}, {0, 20});
    Picture("Hero", s, "hero", {330, 475}, {0, 250});
    // An empty node at the hero's position; only its rectangle is used, as the second entry of the
    // title's m_Rt.
    Object* roulette = Node("Roulette", s, {10, 10}, {0, 250});
    // The press area runs from y -300 to 600. That leaves the shop buttons, whose tops are near
    // -515, and the top row, which begins near 780, free to take their own presses.
    Object* startObj = Node("Start", s, {1080, 900}, {0, 150});
    auto* startHit = startObj->AddComponent<engine::Image>();
    startHit->SetColor(Color::clear());
    auto* start = Bound(startObj, title, static_cast<int>(TitleView::BTN::Start));
    auto* tap = Picture("Taptostart", startObj->transform(), "tap_to_start", {660, 132}, {0, -300});

    // The bottom row: skins, swords, colours.
    engine::Text *charText, *swordText, *colorText;
    // At x -345, 0 and 345 the buttons, 310 wide, leave a gap of about 35 between them.
    auto* charSkin = ShopButton("CharacterSkin", s, -345, kYellow, "skin", "SKINS", title,
                                TitleView::BTN::CharacterSkin, &charText);
    auto* swordSkin =
        ShopButton("SwordSkin", s, 0, kBlue, "sword", "SWORDS", title, TitleView::BTN::SwordSkin, &swordText);
    auto* skinColor = ShopButton("SkinColor", s, 345, kPink, "palette", "COLOURS", title,
                                 TitleView::BTN::SkinColor, &colorText, true);

    // The top: the country button, the name field and the development options.
    Object* inputObj = UIBuilder::Stretch("UserNameInput", s);
    auto* input = inputObj->AddComponent<UserNameInput>();
    input->m_Transform = UIBuilder::Rect(inputObj);
    engine::Transform* in = inputObj->transform();
    auto* country = MakeButton("Country", in, {250, 120}, {-385, 840}, kPaper, input,
                               static_cast<int>(UserNameInput::BTN::Country));
    auto* flag = Picture("Country", country->transform(), "dot", {120, 80}, {-40, 4});
    // Replaces the placeholder picture. The English flag also stays when the user's country
    // matches none of the names in kFlags.
    flag->sprite = Flag("English");
    for (const char* name : kFlags)
        if (Orbisk::Core::User::Country() == name) flag->sprite = Flag(name);
    auto* markDown = Picture("MarkDown", country->transform(), "arrow", {56, 56}, {70, 4}, kInk);
    // This button reports to the title, while the country button above reports to the name input;
    // each id belongs to the enum of the screen it is bound to.
    auto* option = IconButton("Option", s, "gear", {110, 110}, {445, 840}, Color{1, 1, 1, 0.85f}, title,
                              static_cast<int>(TitleView::BTN::Option));

    auto* namePanel = Panel("NamePanel", in, {560, 120}, {95, 840}, kPaper);
    Object* fieldObj = Node("Name", namePanel->transform(), {520, 100});
    auto* field = fieldObj->AddComponent<engine::InputField>();
    engine::Text* fieldText = Label("Text", fieldObj->transform(), "", 46, {500, 90}, {0, 0}, kInk);
    engine::Text* placeholder = Label("Placeholder", fieldObj->transform(), "Your name", 46, {500, 90},
                                      {0, 0}, Color{0.45f, 0.42f, 0.6f, 0.8f}, false);
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    field->characterLimit = 12;
    // The typed text in the second argument is ignored: the handler receives the field itself. The
    // field is captured as an engine::Ref instead of a bare pointer.
    field->onEndEdit.AddPersistentListener<UserNameInput>(
        input, std::function<void(UserNameInput*, const std::string&)>(
                   [f = engine::Ref<engine::InputField>(field)](UserNameInput* u, const std::string&) {
                       u->OnInputFieldEnd(f.get());
                   }));

    // The flag list, dropped down under the country button.
    Object* select = Panel("SelectCountry", in, {940, 860}, {0, 320}, kPaper)->gameObject();
    auto* markArrow = Picture("MarkArrow", in, "arrow", {70, 70}, {-385, 760}, kPaper);
    // The same arrow picture as on the country button, turned by half a circle so that it points
    // the other way, from the list towards the button.
    UIBuilder::Rect(markArrow->gameObject())->SetLocalEulerAngles({0, 0, 180});
    engine::Text* selectFlag =
        Label("SelectFlag", select->transform(), "Choose your flag", 50, {700, 70}, {0, 360}, kInk);
    // It lies inside the flag list but is bound to the title with the title's own id. The input
    // gets the object as well, in _closeBtn.
    auto* closeBtn = MakeButton("Close", select->transform(), {110, 100}, {400, 360}, kPink, title,
                                static_cast<int>(TitleView::BTN::Close));
    Picture("Icon", closeBtn->transform(), "close", {56, 56}, {0, 4});
    // Four cells and three gaps fill the width exactly, 4 * 192 + 3 * 24 = 840, and the twelve
    // flags make three rows, 3 * 140 + 2 * 24 = 468 high.
    Object* flags = Node("FlagContainer", select->transform(), {840, 470}, {0, 60});
    auto* grid = flags->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {192, 140};
    grid->spacing = {24, 24};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    engine::Button* firstFlag = nullptr;
    for (const char* name : kFlags) {
        Object* cell = Node(std::string("Flag_") + name, flags->transform(), {192, 140});
        auto* cellImg = cell->AddComponent<engine::Image>();
        cellImg->sprite = Pic("panel", 48);
        cellImg->type = engine::Image::Type::Sliced;
        cellImg->SetColor(Color{0.86f, 0.84f, 0.96f, 1});
        auto* b = cell->AddComponent<engine::Button>();
        // The flag takes no raycasts, so a press on it reaches the cell's button.
        auto* f = Picture(name, cell->transform(), "dot", {150, 100}, {0, 0});
        f->sprite = Flag(name);
        // One handler serves all the flags, so each button passes itself to say which was pressed.
        b->onClick.AddPersistentListener<UserNameInput>(
            input,
            std::function<void(UserNameInput*)>([ref = engine::Ref<engine::Button>(b)](UserNameInput* u) {
                u->OnSelecetedCountry(ref.get());
            }));
        // Only the first flag gets this second listener, so pressing it calls both
        // OnSelecetedCountry and OnButtonEvent. It also stands for the flags in m_Btn, which has
        // one place for them.
        if (!firstFlag) {
            firstFlag = b;
            b->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
                input, std::function<void(Orbisk::UI::UIMono*)>([](Orbisk::UI::UIMono* u) {
                    u->OnButtonEvent(static_cast<int>(UserNameInput::BTN::Flag));
                }));
        }
    }
    // While the flags are locked: a veil with a padlock over all but the first row, and the ad.
    auto* locked = Panel("Locked", select->transform(), {880, 330}, {0, -22}, Color{0.12f, 0.1f, 0.3f, 0.7f});
    Picture("Padlock", locked->transform(), "lock", {130, 130}, {0, 0});
    auto* unlockAll = MakeButton("UnlockAll", select->transform(), {620, 150}, {0, -320}, kGreen, input,
                                 static_cast<int>(UserNameInput::BTN::UnlockAll));
    Picture("AdIcon", unlockAll->transform(), "ad", {86, 86}, {-220, 6});
    engine::Text* unlockText =
        Label("UnlockAll", unlockAll->transform(), "UNLOCK ALL", 52, {420, 80}, {50, 6});
    // The list starts closed. The arrow is the list's sibling and has to be switched by itself,
    // and the close button is inactive in its own right, so activating the list alone does not
    // show it.
    select->SetActive(false);
    markArrow->gameObject()->SetActive(false);
    closeBtn->gameObject()->SetActive(false);

    input->_closeBtn = closeBtn->gameObject();
    // These lists are read by position, so an entry may be swapped for another object but not
    // moved.
    input->m_Img = {flag, markArrow, locked};
    input->m_Btn = {country, firstFlag, unlockAll};
    input->m_Txt = {placeholder, selectFlag, unlockText};
    input->m_Rt = {UIBuilder::Rect(markDown->gameObject()), UIBuilder::Rect(flags)};
    input->m_If = {field};
    input->m_Go = {select};

    title->_userNameInput = input;
    // The flag, the arrow, the placeholder, the field and the country and close buttons are the
    // same objects the input holds, so a change made through one component shows in the other.
    title->m_Img = {tap, flag, markArrow};
    title->m_Btn = {start, option, closeBtn, country, charSkin, swordSkin, skinColor};
    title->m_Txt = {placeholder, charText, swordText, colorText};
    title->m_Rt = {UIBuilder::Rect(markDown->gameObject()), UIBuilder::Rect(roulette)};
    title->m_If = {field};
}

void BuildMenu(engine::Scene&) {
    // Order 30000 puts the menu over the older screens at 950 and over full-screen ads at 1000.
    // This builder adds no backdrop and no event system, since the menu is laid over other scenes.
    Object* canvas = UIBuilder::OverlayCanvas("LegacyScreensMenu", 30000);
    auto* menu = canvas->AddComponent<Legacy::LegacyScreensMenu>();
    // A small tab in the top right corner, above the screens' titles.
    auto* toggle = MakeButton("Toggle", canvas->transform(), {184, 56}, {440, 930},
                              Color{0.3f, 0.24f, 0.6f, 0.9f}, nullptr, 0);
    // The tab was made without a screen, so this is its one listener.
    toggle->onClick.AddPersistentListener<Legacy::LegacyScreensMenu>(menu,
                                                                     &Legacy::LegacyScreensMenu::Toggle);
    Label("Label", toggle->transform(), "Older screens", 24, {170, 40}, {0, 2});

    const auto& entries = Legacy::LegacyScreensMenu::Entries();
    const float rowHeight = 118;
    // One row for each entry and 30 units of margin at the top and bottom: 8 entries give 8 * 118
    // + 60 = 1004.
    const float height = rowHeight * entries.size() + 60;
    auto* list = Panel("List", canvas->transform(), {700, height}, {0, 60}, Color{0.12f, 0.1f, 0.3f, 0.94f});
    for (size_t i = 0; i < entries.size(); ++i) {
        // The centre of row i, counted down from the top edge. With 8 entries the first lies at
        // 502 - 30 - 59 = 413 and the last at -413, so the rows sit evenly about the middle.
        const float y = height / 2 - 30 - rowHeight * (i + 0.5f);
        // The last two entries are pink. Adding 2 to i, instead of taking 2 from the unsigned
        // size, keeps the test right for a list shorter than two.
        auto* b = MakeButton(entries[i].label, list->transform(), {620, 100}, {0, y},
                             i + 2 >= entries.size() ? kPink : kPaper, nullptr, 0);
        // The listener keeps its own copy of the index, since it runs long after the loop has
        // ended.
        const int index = static_cast<int>(i);
        b->onClick.AddPersistentListener<Legacy::LegacyScreensMenu>(
            menu, std::function<void(Legacy::LegacyScreensMenu*)>(
                      [index](Legacy::LegacyScreensMenu* m) { m->Open(index); }));
        Label("Label", b->transform(), entries[i].label, 42, {580, 70}, {0, 4}, kInk);
    }
    menu->_list = list->gameObject();
    list->gameObject()->SetActive(false);
}

}  // namespace legacy

void RegisterLegacyScreens() {
    using Legacy::LegacyScenes;
    // Pairs each older scene with its builder; a new screen needs a line here before it can be
    // loaded.
    const std::pair<const char*, engine::SceneManager::Builder> scenes[] = {
        {LegacyScenes::GAME_SCENE, legacy::BuildTitle},
        {LegacyScenes::SKIN_SHOP, legacy::BuildSkinShop},
        {LegacyScenes::NEW_SKIN, legacy::BuildNewSkin},
        {LegacyScenes::SKIN_UNLOCK, legacy::BuildSkinUnlock},
        {LegacyScenes::TREASURE_BOX, legacy::BuildTreasureBox},
        {LegacyScenes::RESULT, legacy::BuildResult},
    };
    // The index -1 means no place in the build order, so the scenes are reached by name. The older
    // ones get theirs from SceneName(), while the menu is registered under its plain name.
    for (const auto& [name, builder] : scenes)
        engine::SceneManager::Register(LegacyScenes::SceneName(name), -1, builder);
    engine::SceneManager::Register("LegacyScreens", -1, legacy::BuildMenu);
}

// Accepts "LegacyScreens" for the menu alone, or the prefix followed by an older scene's name for
// the menu with that screen open. Other names return false before anything is loaded, so the
// caller can try them elsewhere.
bool OpenDevelopmentScene(const std::string& name) {
    using Legacy::LegacyScenes;
    std::string olderName;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    if (name.rfind(LegacyScenes::PREFIX, 0) == 0) {
        olderName = name.substr(std::string(LegacyScenes::PREFIX).size());
        const auto& names = LegacyScenes::OlderNames();
        if (std::find(names.begin(), names.end(), olderName) == names.end()) return false;
    } else if (name != "LegacyScreens") {
        return false;
    }
    // A menu that is already loaded is kept, so repeated calls do not stack a second one. Additive
    // loading leaves the running scenes in place.
    if (!engine::SceneManager::GetSceneByName("LegacyScreens"))
        engine::SceneManager::LoadScene("LegacyScreens", engine::LoadSceneMode::Additive);
    // The name is empty when only the menu was asked for. True means that the name was recognised;
    // the result of opening the screen is not checked.
    if (!olderName.empty()) Legacy::LegacyScreensMenu::OpenScreen(olderName);
    return true;
}

}  // namespace content
