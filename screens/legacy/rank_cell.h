#pragma once
// `Quoravel::UI::RankCell`: a leaderboard row of the older template (rank, name, coins, the
// player's mark and the background). Nothing fills it any more.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Quoravel::UI {

class RankCell : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(RankCell)
    void RemapReferences(const engine::CloneMap& map) override;

    float DeltaTime = 0;
    engine::Ref<engine::Text> TXT_Rank, TXT_Name, TXT_Coin;
    engine::Ref<engine::Object> IC_User;
    engine::Ref<engine::Image> IMG_Bg;
    int Rank = 0;
    std::string userNickName;

    void Start() override;
    void SetUI() {}
    void GetRankUser(int rank) { (void)rank; }

  private:
    engine::Routine Co_Start();
};

}  // namespace Quoravel::UI
