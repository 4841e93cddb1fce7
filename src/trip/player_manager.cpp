// PlayerManager.
#include "trip/player_manager.h"

#include <array>

#include "platform/prefs/player_prefs.h"

namespace lintas {

void PlayerManager::Awake() {
    // The position in this array is the stored id, so reordering the entries changes which vehicle
    // a saved choice brings up.
    std::array<Ref<GameObject>*, 6> players{&Player1, &Player2, &Player3,
                                            &Player4, &Player5, &Player6};
    int id = PlayerPrefs::GetInt("CarID");
    // Checked before indexing: an id such as 6 or -1 activates nothing instead of reading outside
    // the array.
    if (id < 0 || id >= static_cast<int>(players.size())) return;
    if (GameObject* chosen = players[static_cast<std::size_t>(id)]->get()) chosen->SetActive(true);
}

}  // namespace lintas
