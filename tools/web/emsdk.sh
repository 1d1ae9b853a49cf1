# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's emscripten, set up the way Qt's build expects an emsdk.  Sourced,
# not run, by tools/web/qt.sh and tools/web/build.sh.

# The machine's node may not be Debian's; emcc's own modules (acorn) are
# Debian packages.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSCRIPTEN=/usr/share/emscripten
# Qt 6.4's configure asks an emsdk for the compiler's version: a folder
# whose .emscripten names upstream/emscripten, holding emcc and em++.  Debian
# keeps a frozen, prebuilt system library cache: EM_CACHE must stay unset.
unset EM_CACHE
EMSDK=${TT_WINDOWS_CACHE:-$HOME/.cache/transcription-traduction}/emsdk
if [ ! -x "$EMSDK/upstream/emscripten/em++" ]; then
    mkdir -p "$EMSDK/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = '/upstream/emscripten'" > "$EMSDK/.emscripten"
    ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
    ln -sfn /usr/bin/em++ "$EMSDK/upstream/emscripten/em++"
    ln -sfn /usr/share/emscripten/cmake "$EMSDK/upstream/emscripten/cmake"
fi
export EMSDK
