// Animals that stay where they stand (GoatController, ChickenController, CattleController):
// every 3 to 5 seconds a random one of their animation states, cross-faded in at a random
// point of it so a herd never moves in step. Depends on core and anim (Animator).
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas {

class IdleAnimal : public Component {
public:
    float timer = 0.f;
    std::vector<std::string> animNames;

    void Start() override;
    void Update() override;
    void Tick();
    void SetAnimClip(const std::string& animName);
    // Turns to face the point, staying upright.
    void SetTarget(Vector3 _target);

private:
    bool warned_ = false;
};

class GoatController final : public IdleAnimal {};
class ChickenController final : public IdleAnimal {};
class CattleController final : public IdleAnimal {};

}  // namespace lintas
