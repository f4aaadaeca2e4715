# Shared by run.sh, test.sh and .ci/run: installs what the project needs on
# Debian 12 when it is missing, and configures and builds a tree.

# Debian packages: toolchain, Qt 6 (with the platform plugins a desktop needs
# and the GStreamer elements its media player plays the melodies with),
# GoogleTest and Google Benchmark; an X server, a window manager and the
# tools that drive and photograph the real program in the window tests,
# pdftotext, which reads back what the print tests printed, and a sound
# server for the tests of the real melody player (with_sound_server).
QUILLMOTER_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  libgtest-dev libbenchmark-dev
  xvfb openbox xdotool imagemagick poppler-utils
  pulseaudio
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "Installing packages needs root: run this as root (or install sudo)." >&2
    return 1
  fi
}

ensure_packages() {
  local missing=() p
  for p in "${QUILLMOTER_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# build_tree DIR [cmake options...]
build_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# with_sound_server COMMAND...: runs COMMAND beside a private PulseAudio that
# plays into a null sink, so that the tests of the real melody player play
# (and no one hears them). The server has a home and runtime folder of its
# own, apart from any sound server of the desktop, and ends with COMMAND,
# whose status it returns. Every test process gets a fresh XDG_RUNTIME_DIR
# (tests/testmain.cpp), so PULSE_SERVER names the server's socket, and
# QM_SOUND_REQUIRED tells the tests that a missing output is a fault here.
with_sound_server() (
  dir=$(mktemp -d)
  server=(env -u PULSE_SERVER -u PULSE_RUNTIME_PATH -u PULSE_STATE_PATH -u PULSE_CONFIG_PATH
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home/.config"
    XDG_STATE_HOME="$dir/home/.local/state")
  stop() {
    local pid
    if pid=$(cat "$dir/runtime/pulse/pid" 2>/dev/null) && kill "$pid" 2>/dev/null; then
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$dir"
  }
  trap stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir -p "$dir/home" "$dir/runtime"
  chmod 700 "$dir/runtime"
  # --daemonize returns once the server is up (or failed to come up).
  if ! "${server[@]}" pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --realtime=no --high-priority=no --log-target="file:$dir/server.log" \
    --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix socket=$dir/runtime/native" 2>>"$dir/server.log"; then
    echo "The sound server for the tests did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
  fi
  PULSE_SERVER="unix:$dir/runtime/native" QM_SOUND_REQUIRED=1 "$@"
)
