#pragma once
// The melody player of the desktop: QMediaPlayer with an audio output.

#include "platform/melodyplayer.h"

#include <functional>

// `hasoutput` tells whether the system has any sound output (by default
// the media framework's list); tests give one that says none, to see the
// player refuse on any machine.
MelodyPlayer *createmediaplayer(QObject *parent, std::function<bool()> hasoutput = {});
