// PlayerManager activates exactly the pre-placed vehicle that "CarID" names.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "trip/player_manager.h"

namespace lintas {
namespace {

// Each stored id gets a fresh world with six inactive vehicles, and awakening the manager switches
// on the one at that index. Ids count from zero, so 3 wakes "Player4", while 6 and -1 match no
// slot and leave all six inactive.
TEST(PlayerManager, ActivatesTheVehicleOfTheStoredCarId) {
    auto previous = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
    for (int id : {0, 3, 5, 6, -1}) {
        SCOPED_TRACE(id);
        World world;
        PlayerPrefs::SetInt("CarID", id);
        std::vector<GameObject*> players;
        for (int i = 0; i < 6; ++i) {
            players.push_back(world.CreateGameObject("Player" + std::to_string(i + 1)));
            players.back()->SetActive(false);
        }
        GameObject* holder = world.CreateGameObject("Players");
        // Inactive while the component is added, so that its six slots are filled before awakening
        // reads them.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<PlayerManager>();
        Ref<GameObject>* slots[] = {&manager->Player1, &manager->Player2, &manager->Player3,
                                    &manager->Player4, &manager->Player5, &manager->Player6};
        for (int i = 0; i < 6; ++i) *slots[i] = players[static_cast<size_t>(i)];
        holder->SetActive(true);  // awakens it
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(players[static_cast<size_t>(i)]->activeSelf(), i == id);
    }
    // Hands the earlier store back, so later tests in the same process do not read this one.
    PlayerPrefs::Use(std::move(previous));
}

}  // namespace
}  // namespace lintas
