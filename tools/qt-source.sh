# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Qt cross-builds (tools/windows/qt.sh, tools/web/qt.sh):
# Debian's source of the very Qt the Linux build uses, and the licence texts
# of what a build compiles in.  Sourced, not run.

# tt_qt_source WORK: unpacks Debian's qt6-base source into WORK/src.
tt_qt_source() {
    local work=$1 version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    [ -d "$work/src" ] && return 0
    (
        cd "$work"
        if ! apt-get source --download-only "qt6-base=$version" >/dev/null 2>&1; then
            # apt needs a deb-src stanza for the archive already configured.
            local list=/etc/apt/sources.list.d/tt-deb-src.sources
            if [ ! -f "$list" ]; then
                sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources \
                    | sed 's/^Types: deb$/Types: deb-src/' > "$list"
            fi
            apt-get update -qq
            apt-get source --download-only "qt6-base=$version"
        fi
        rm -rf src.tmp && mkdir src.tmp
        tar -xf qt6-base_*.orig.tar.* -C src.tmp --strip-components=1
        mv src.tmp src
    )
}

# tt_qt_licences SRC OUT DIR...: Qt's own licences, and every licence file
# that the qt_attribution.json files under SRC/src/DIR name (the code and
# data compiled into those parts of Qt), into OUT and OUT/tiers.
tt_qt_licences() {
    local src=$1 out=$2
    shift 2
    mkdir -p "$out/tiers"
    cp "$src/LICENSES/LGPL-3.0-only.txt" "$out/LICENSE.LGPL3" 2>/dev/null \
        || cp "$src/LICENSE.LGPL3" "$out/LICENSE.LGPL3"
    cp "$src/LICENSES/GPL-3.0-only.txt" "$out/LICENSE.GPL3" 2>/dev/null \
        || cp "$src/LICENSE.GPL3" "$out/LICENSE.GPL3"
    python3 - "$src/src" "$out/tiers" "$@" <<'PY'
import os, re, shutil, sys
# qt_attribution.json is not strict JSON (repeated keys, line breaks inside
# strings): read its entries and licence files with patterns.
root, out, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
seen = set()
for d in dirs:
    for base, _, files in os.walk(os.path.join(root, d)):
        if "qt_attribution.json" not in files:
            continue
        text = open(os.path.join(base, "qt_attribution.json"), encoding="utf-8").read()
        for entry in re.split(r"\n\s*\}\s*,?\s*\n\s*\{", text):
            ident = re.search(r'"Id"\s*:\s*"([^"]+)"', entry)
            names = re.findall(r'"LicenseFiles?"\s*:\s*(\[[^\]]*\]|"[^"]*")', entry)
            for group in names:
                for name in re.findall(r'"([^"]+)"', group):
                    path = os.path.normpath(os.path.join(base, name))
                    if not os.path.isfile(path):
                        continue
                    dest = f"{ident.group(1) if ident else 'qt'}-{os.path.basename(path)}"
                    if dest not in seen:
                        seen.add(dest)
                        shutil.copyfile(path, os.path.join(out, dest))
PY
}
