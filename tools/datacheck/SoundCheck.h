// The sound part of the archive check: what the program's decoders accept
// is not all a sound must be, so the sounds are measured as well.
//
// - Every file under "fx/" is mono, 16-bit, 22050 Hz by its own header (the
//   decoders would take any other as such and play it wrong).
// - Level: no sample above -1 dBFS, and the RMS of the loudest 100 ms
//   window within loudnessLow .. loudnessHigh dBFS, for effects and music
//   alike, so no effect drowns the others or is lost under the music. A
//   music's intro has its loop's level and is held to the peak only.
// - Loops (everything under "fx/music/" but the intros "*-intro.ogg", and
//   every sound a sound set plays with a looping kind) run from their last
//   sample into their first without a jump: the step across the seam is no
//   larger than the largest step between neighbouring samples near either
//   end, plus a little for the rounding of lossy coding. A looping play
//   list is checked at every change from one item to the next it plays (an
//   intro into its loop, the loop into itself).
// - Sound sets (".snd" files): every one of the game's sound names has a
//   definition, "diamondGet" has eight, and every sound named resolves
//   through the mixer (plain names and play lists alike); loaded as the
//   game loads it, every one of the 61 slots has a sound.
#pragma once

class rt_ZipResources;

namespace datacheck {

constexpr double loudnessLow = -23.0;
constexpr double loudnessHigh = -11.0;
constexpr double peakCeiling = -1.0;

// Reports every fault on standard error; answers the number of faults.
int checkSounds(rt_ZipResources* set);

}  // namespace datacheck
