#pragma once
// The sound player as the game scene has it: the music on a looping source, the synthesised
// effects by the names the game plays them with.

class AudioManager;

namespace content {

// Makes the "AudioManager" object (which registers itself) and starts the music.
AudioManager* BuildAudioManager();

}  // namespace content
