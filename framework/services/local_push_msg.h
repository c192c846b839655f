/*
 * Holds the texts as compile-time constants and offers them by number, so the scheduler can pick a
 * pair through a shuffled index. The overload without arguments supplies the current time to the
 * one that does the work.
 */
#pragma once
// `LocalPushMsg`: nine notification title and text pairs and a two-week schedule of them for
// the notification list. Global namespace.
#include <string>

#include "engine/core/date_time.h"

// Title n and contents n belong together. A tenth pair needs more than new constants: the two
// lookup arrays, the upper bound in Title and Contents, and the index list in
// RegistMobileNotifications are each written for nine.
class LocalPushMsg {
  public:
    static constexpr const char* TITLE_1 = "🌟💖💐 Who is the Queen 👑 of Artistic Skills?";
    static constexpr const char* CONTENTS_1 = "It's YOU😍 This color is everything💚💜💙💚";
    static constexpr const char* TITLE_2 = "Looking for some ODDLY SATISFYING ART?! 😍 🌈 ";
    static constexpr const char* CONTENTS_2 = "This glitter 🌟 drawing brings back the artist in me! 🎨";
    static constexpr const char* TITLE_3 = "Only 10\\% can finish this level with 3 stars!";
    static constexpr const char* CONTENTS_3 = "Think you're one of them? 🤨🤔Let's give it a try!😜";
    static constexpr const char* TITLE_4 = "The Most Satisfying🤭 Art Ideas!✨";
    static constexpr const char* CONTENTS_4 = "Am I the only one that loves sparkling colors💓🙋?";
    static constexpr const char* TITLE_5 = "Time to bring out the artist in you!";
    static constexpr const char* CONTENTS_5 =
        "That moment you realize you messed up the drawing..😂🤣😁";
    static constexpr const char* TITLE_6 = "Your Favorite Pen? 💕👀🌈";
    static constexpr const char* CONTENTS_6 = "Outline Pen or Neon Pen? ";
    static constexpr const char* TITLE_7 = "Can you do it better?🦄";
    static constexpr const char* CONTENTS_7 = "Create AMAZING art, watercolor & acrylic drawings!";
    static constexpr const char* TITLE_8 = "How bad can my Handwriting be? 🙋";
    static constexpr const char* CONTENTS_8 =
        "L e t ' s  m a k e  i t  p e r f e c t  ..✍💥💟🖍✏✍";
    static constexpr const char* TITLE_9 = "👇👇Choose your favorite Art Style 👇👇";
    static constexpr const char* CONTENTS_9 = "Cute🎀🧸 or Glamorous ✨💖?";

    // Pair n (1..9): title and text.
    static const char* Title(int n);
    // A number outside 1..9 gives an empty string, not null, so the result can go straight into a
    // std::string.
    static const char* Contents(int n);

    // Appends fifteen messages in a shuffled order to the notification list (times from `now`).
    static void RegistMobileNotifications(engine::DateTime now);
    // Passing the time in keeps the schedule repeatable apart from the shuffle.
    static void RegistMobileNotifications() { RegistMobileNotifications(engine::DateTime::Now()); }
};
