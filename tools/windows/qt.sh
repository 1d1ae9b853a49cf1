#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the part of Qt the program needs for Windows x64 (Core, Gui,
# Widgets, Test and the Windows platform plugin) from Debian's own sources
# of the same Qt version as the Linux build, with Debian's mingw-w64.
#
# The result is cached outside the clone, in a folder named after the Qt
# version and this recipe's revision, and reused by every later run:
#   ${TT_WINDOWS_CACHE:-$HOME/.cache/transcription-traduction}/qt-<version>-mingw64-r<N>
# Prints that folder on its last line.
#
# Sourced by tools/windows/build.sh, or run on its own.
set -euo pipefail

# Bump when the configure options below change: a new folder is built.
TT_QT_RECIPE=1
TT_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+-].*//')
TT_WINDOWS_CACHE=${TT_WINDOWS_CACHE:-$HOME/.cache/transcription-traduction}
TT_QT_PREFIX="$TT_WINDOWS_CACHE/qt-$TT_QT_VERSION-mingw64-r$TT_QT_RECIPE"

work="$TT_WINDOWS_CACHE/work-$TT_QT_VERSION-r$TT_QT_RECIPE"

# Qt's licence texts and those of the libraries built into it, shipped with
# the program: kept beside the build, from the very sources it was made of.
copy_licences() {
    local out="$TT_QT_PREFIX/licences" dir name file
    [ -f "$out/LICENSE.LGPL3" ] && return 0
    mkdir -p "$out/tiers"
    cp "$work/src/LICENSES/LGPL-3.0-only.txt" "$out/LICENSE.LGPL3" 2>/dev/null \
        || cp "$work/src/LICENSE.LGPL3" "$out/LICENSE.LGPL3"
    cp "$work/src/LICENSES/GPL-3.0-only.txt" "$out/LICENSE.GPL3" 2>/dev/null \
        || cp "$work/src/LICENSE.GPL3" "$out/LICENSE.GPL3"
    # Only the libraries this build compiles in (see the options below).
    for dir in zlib libpng freetype harfbuzz-ng pcre2 md4c double-conversion easing \
               forkfd md5 sha1 sha3 rfc6234 tinycbor icc; do
        [ -d "$work/src/src/3rdparty/$dir" ] || continue
        for file in "$work/src/src/3rdparty/$dir"/{LICENSE,LICENCE,COPYING,docs/FTL.TXT,docs/GPLv2.TXT}*; do
            [ -f "$file" ] || continue
            name=$(basename "$file")
            cp "$file" "$out/tiers/$dir-$name"
        done
    done
}

if [ -f "$TT_QT_PREFIX/.complete" ]; then
    [ -d "$work/src" ] && copy_licences
    echo "$TT_QT_PREFIX"
    exit 0
fi

mkdir -p "$work"
cd "$work"

# Debian's source package of the very Qt the Linux build uses.
if [ ! -d src ]; then
    if ! apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" >/dev/null 2>&1; then
        # apt needs a deb-src stanza for the archive already configured.
        src=/etc/apt/sources.list.d/tt-deb-src.sources
        if [ ! -f "$src" ]; then
            sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources \
                | sed 's/^Types: deb$/Types: deb-src/' > "$src"
        fi
        apt-get update -qq
        apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    fi
    rm -rf src.tmp && mkdir src.tmp
    tar -xf qt6-base_*.orig.tar.* -C src.tmp --strip-components=1
    mv src.tmp src
fi

cat > mingw.cmake <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# Only what the program loads: no network, SQL, D-Bus, printing, XML,
# concurrency or image plugins.  Qt's bundled third-party libraries, never
# the host's.  Tablets off: Debian's tarball has no wintab header.  OpenGL
# stays on (dynamic): the 6.4 Windows plugin does not build without it.
cmake -S src -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/mingw.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$TT_QT_PREFIX" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_WITH_PCH=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl_dynamic=ON -DFEATURE_openglwidgets=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_imageformatplugin=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_sql_sqlite=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_system_md4c=OFF \
    >configure.log
cmake --build build --parallel "$(nproc)"
cmake --install build >/dev/null
copy_licences
touch "$TT_QT_PREFIX/.complete"
# The object files are not needed any more; the sources stay for the licences.
rm -rf "$work/build"
echo "$TT_QT_PREFIX"
