// Synthesized sounds of the game: engine loops per vehicle, tyres, impacts, clicks, wipers,
// the rail-crossing bell and the sounds of the cities and towns. Every sound comes from a fixed seed, and the
// loops are built from whole periods so they repeat without a seam.
// Depends on wav_writer.h and noise.h.
#pragma once

#include <string>
#include <vector>

#include "content/wav_writer.h"

namespace lintas::content {

// An engine loop: a four-stroke with `cylinders`, recorded at `cycleHz` engine cycles a
// second (two turns each), a diesel's knock or a petrol engine's smoother note.
struct EngineVoice {
    int cylinders = 4;
    int cycleHz = 10;
    bool diesel = true;
    uint64_t seed = 1;
};

Sound SynthEngineLoop(const EngineVoice& voice);
Sound SynthTyreSkid();
Sound SynthImpactSoft();
Sound SynthImpactHard();
Sound SynthLampClick();
Sound SynthWiper();
Sound SynthRailBell();
// What a city and a town sound like as the player drives in: played once on entering.
Sound SynthCityAmbience();
Sound SynthTownAmbience();
Sound SynthUiClick();
Sound SynthUiConfirm();
Sound SynthFareCoin();  // a passenger pays
Sound SynthGateBeep();  // a ticket gate

struct NamedSound {
    std::string file;  // e.g. "skid.wav"
    Sound sound;
};

// Every sound except the engine loops, with the file names the scenes refer to.
std::vector<NamedSound> SynthCommonSounds();

}  // namespace lintas::content
