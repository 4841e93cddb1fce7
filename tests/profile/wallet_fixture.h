// A fresh in-memory profile and a wallet back at its start-of-run state for each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "profile/keuangan.h"

namespace lintas::testing {

class FreshProfile : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
        Keuangan::currency = 0;
    }
    void TearDown() override { PlayerPrefs::Use(std::move(previous_)); }

    static std::size_t KeyCount() { return PlayerPrefs::store().Entries().size(); }

private:
    std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace lintas::testing
