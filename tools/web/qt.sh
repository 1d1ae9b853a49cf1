#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the part of Qt the program needs for the web (Core, Gui, Widgets and
# the WebAssembly platform plugin) from Debian's own sources of the same Qt
# version as the Linux build, with Debian's emscripten.
#
# The result is cached outside the clone, in a folder named after the Qt
# version and this recipe's revision, and reused by every later run:
#   ${TT_WINDOWS_CACHE:-$HOME/.cache/transcription-traduction}/qt-<version>-wasm-r<N>
# Prints that folder on its last line.
#
# Run by tools/web/build.sh, or on its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Bump when the configure options or the patches below change.
TT_QT_RECIPE=1
TT_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+-].*//')
TT_WINDOWS_CACHE=${TT_WINDOWS_CACHE:-$HOME/.cache/transcription-traduction}
TT_QT_PREFIX="$TT_WINDOWS_CACHE/qt-$TT_QT_VERSION-wasm-r$TT_QT_RECIPE"
work="$TT_WINDOWS_CACHE/work-$TT_QT_VERSION-wasm-r$TT_QT_RECIPE"

source "$here/emsdk.sh"

if [ -f "$TT_QT_PREFIX/.complete" ]; then
    echo "$TT_QT_PREFIX"
    exit 0
fi

mkdir -p "$work"
cd "$work"
source "$here/../qt-source.sh"
tt_qt_source "$work"

# Emscripten 3.1.6 (Debian's) is older than the 3.1.14 Qt 6.4.2 was made
# with: four of the plugin's files lean on includes that newer toolchains
# pull in indirectly.
patch_include() {
    local file="src/$1" line=$2
    grep -qF "$line" "$file" || sed -i "0,/^#include/s||$line\n#include|" "$file"
}
patch_include src/gui/platform/wasm/qwasmlocalfileaccess.cpp '#include <QtCore/qstringlist.h>'
patch_include src/plugins/platforms/wasm/qwasmcompositor.h '#include <QtCore/qmap.h>'
patch_include src/plugins/platforms/wasm/qwasmcompositor.cpp '#include <QtOpenGL/qopenglpixeltransferoptions.h>'
patch_include src/plugins/platforms/wasm/qwasmtheme.cpp '#include <QtCore/qstringlist.h>'

# Only what the program loads, as for Windows.  No threads: a page served
# without cross-origin isolation headers cannot share memory between
# workers, and a teacher's web space rarely lets one set them.
cmake -S src -B build -G Ninja \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DEMSCRIPTEN_ROOT_PATH=/usr/share/emscripten \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$TT_QT_PREFIX" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_WITH_PCH=OFF \
    -DFEATURE_thread=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_testlib=OFF -DFEATURE_openglwidgets=OFF \
    -DFEATURE_imageformatplugin=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_sql_sqlite=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_system_md4c=OFF \
    >configure.log
cmake --build build --parallel "$(nproc)"
cmake --install build >/dev/null
tt_qt_licences "$work/src" "$TT_QT_PREFIX/licences" corelib gui widgets plugins/platforms/wasm 3rdparty/{zlib,libpng,freetype,harfbuzz-ng,pcre2,md4c,double-conversion,easing,md5,sha1,sha3,rfc6234,tinycbor,icc,blake2,wasm}
touch "$TT_QT_PREFIX/.complete"
rm -rf "$work/build"
echo "$TT_QT_PREFIX"
