#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for Windows x64 on Debian, from a fresh machine:
#   1. installs the Debian packages it needs (mingw-w64, NSIS, ...);
#   2. cross-builds Qt from Debian's own sources, once (tools/windows/qt.sh,
#      cached outside the clone and reused by later runs);
#   3. cross-builds the program in build-windows/ and gathers what a school
#      gets in build-windows/stage/;
#   4. makes the installer and the portable zip in build-windows/:
#        transcription-traduction-VERSION-setup.exe
#        transcription-traduction-VERSION-windows-x64.zip
# Options: --tests also cross-builds the test programs (run under Wine by
# tests/windows/run.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
tests=OFF
for arg in "$@"; do
    case "$arg" in
    --tests) tests=ON ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
    esac
done
source tools/setup.sh
tt_install_packages
tt_install_packages "${TT_WINDOWS_PACKAGES[@]}"

start=$(date +%s)
qt=$(tools/windows/qt.sh | tail -n 1)
echo "Qt for Windows: $qt ($(( $(date +%s) - start )) s)"

# The icon file is drawn by the Linux build of the icon tool.
host=${TT_HOST_BUILD:-$root/build}
if [ ! -x "$host/packaging/render_icon" ]; then
    [ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$host" --target render_icon -j"$(nproc)"
fi

out=$root/build-windows
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING="$tests" -DTT_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DTT_HOST_RENDER_ICON="$host/packaging/render_icon" \
    "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")

stage=$out/stage
rm -rf "$stage"
cmake --install "$out" --prefix "$stage" >/dev/null
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/*/*.dll

setup="$out/transcription-traduction-$version-setup.exe"
tools/windows/installer.sh "$stage" "$version" "$out/packaging/windows/transcription-traduction.ico" "$setup"

# The portable zip: the same folder, under the program's name.
zip=$out/transcription-traduction-$version-windows-x64.zip
rm -f "$zip"
rm -rf "$out/zip" && mkdir -p "$out/zip"
cp -r "$stage" "$out/zip/Transcription et traduction"
( cd "$out/zip" && TZ=UTC zip -qrX "$zip" "Transcription et traduction" )
rm -rf "$out/zip"

echo "Windows build $version:"
ls -l "$setup" "$zip" | awk '{print "  " $5 " bytes  " $9}'
echo "  installed: $(du -sk --apparent-size "$stage" | cut -f1) KiB in $(find "$stage" -type f | wc -l) files"
echo "Windows stage: $(( $(date +%s) - start )) s"
