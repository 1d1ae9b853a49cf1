# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: the Debian packages the project needs and
# the build.  Sourced, not run.

TT_PACKAGES=(
    build-essential cmake
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    fonts-liberation2
    libbenchmark-dev
    desktop-file-utils appstream lintian file xvfb xdotool strace
    qt6-translations-l10n libxcb1-dev libfontconfig-dev openbox qt6-gtk-platformtheme dbus-daemon
    clang libclang-rt-dev
    python3-pyatspi at-spi2-core dbus-x11 orca ibus
)

# The Windows build (tools/windows/build.sh) and its test under Wine.
TT_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix ninja-build dpkg-dev nsis zip unzip
    wine wine64 xvfb xdotool x11-utils x11-apps imagemagick
)

# tt_install_packages [PACKAGE...]: the given packages, or TT_PACKAGES.
tt_install_packages() {
    local missing=() wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${TT_PACKAGES[@]}")
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) and run again." >&2
            exit 1
        fi
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# tt_build DIR TYPE [CMAKE OPTIONS...]
tt_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@"
    cmake --build "$dir" -j"$(nproc)"
}
