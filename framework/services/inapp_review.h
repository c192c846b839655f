#pragma once
// `InappReview`: asks the store's in-app review prompt to show itself; the outcome is only logged.
namespace Orbisk::Core {

class InappReview {
  public:
    // Sends "prompt_ratings", requests a review flow and launches it; returns at once.
    static void Show();
};

}  // namespace Orbisk::Core
