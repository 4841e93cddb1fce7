// A worker's result waited for in a frame routine: the routine ends with its object, the
// worker with its component, and the wait's hold on the result is let go exactly once.
#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/core/registry.h"
#include "platform/media/media_worker.h"

namespace lintas {
namespace {

class Waiter : public Component {
public:
    std::unique_ptr<MediaWorker> worker = std::make_unique<MediaWorker>();
    int done = 0;
    Routine Wait() {
        Result<std::vector<std::string>> r = worker->Run([] {
            return std::vector<std::string>(100, std::string(40, 'x'));
        });
        WaitUntil rReady = UntilReady(r);
    co_await rReady;
        ++done;
    }
};

class WorkerRoutine : public testing::MediaWorld {};

TEST_F(WorkerRoutine, EndsWithItsObjectAndItsWorker) {
    TypeRegistry::Global().Register<Waiter>("Waiter");
    for (int round = 0; round < 20; ++round) {
        GameObject* object = world_.CreateGameObject("Waiter");
        auto* waiter = object->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Wait());
        if (round % 2) Frames(2);
        object->SetActive(false);
        Frames(1);
        if (round % 3 == 0) Object::Destroy(object);
        Frames(1);
    }
    GameObject* object = world_.CreateGameObject("Waiter");
    auto* waiter = object->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait());
    ASSERT_TRUE(FramesUntil([&] { return waiter->done == 1; }));
}

}  // namespace
}  // namespace lintas
