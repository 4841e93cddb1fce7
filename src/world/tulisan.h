// tulisan: a label that shows the name of the object it hangs under (a town, a stop), so a
// place's sign always reads as the place is called. It writes its object's TextMesh before
// the first frame; a label with no parent shows nothing (one warning).
// Depends on core and render (TextMesh).
#pragma once

#include "platform/core/object.h"

namespace lintas {

class tulisan final : public Component {
public:
    void Start() override;
};

}  // namespace lintas
