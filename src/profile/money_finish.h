// MoneyFinish: on the finish panel of the driving scene. When the panel first shows, the
// fare of the stored route is paid into the wallet and written on the panel. The panel stays
// inactive until the trip is finished, so this happens once per trip.
// Depends on core objects, ui Text, the wallet and the fare table.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace lintas {

class MoneyFinish : public Component {
public:
    Ref<Text> Money;

    void Start() override;
};

}  // namespace lintas
