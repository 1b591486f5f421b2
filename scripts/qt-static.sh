# A static Qt built from Debian's own qtbase source: shared by scripts/windows-qt and scripts/web.
# Sourced, not run. Each function reports through the caller's say().
#
#   hr_qt_version                 sets debver (e.g. 6.8.2+dfsg-9), qtver (6.8.2) and minor (6.8)
#                                 from the machine's qt6-base-dev-tools, whose moc, rcc and uic are
#                                 the host tools (Qt insists that they match the source)
#   hr_qt_patches DIR             the folder DIR/<minor> of Qt patches for this minor version, or
#                                 else the nearest older one that has any
#   hr_qt_options MKSPEC OPT...   sets hr_qt_options: the options the two builds share, with the
#                                 platform's own OPT... among them
#   hr_qt_patch_text PATCHES      the text of the patches, in the order they are applied
#   hr_qt_source WORK PATCHES     fetches the source of qt6-base $debver through a private apt
#                                 configuration and unpacks it to WORK/src/qtbase with the patches
#                                 applied; again only when the version or the patches change

hr_qt_version() {
    debver=$(dpkg-query -W -f '${Version}' qt6-base-dev-tools)
    qtver=${debver%%+*}
    qtver=${qtver%%-*}
    minor=$(echo "$qtver" | cut -d. -f1,2)
}

hr_qt_patches() { # dir
    local found
    # The patches are tried before use: one that does not fit stops the build with its name.
    found=$(ls -d "$1"/*/ 2>/dev/null | sed 's:/$::' |
        awk -F/ -v want="$minor" '{ v = $NF; split(v, a, "."); split(want, b, ".");
            if (a[1] * 1000 + a[2] <= b[1] * 1000 + b[2]) print (a[1] * 1000 + a[2]) " " $0 }' | sort -n | tail -n1 | cut -d' ' -f2)
    [ -n "$found" ] || { say "no Qt patches for Qt $qtver in $1"; return 1; }
    echo "$found"
}

hr_qt_options() { # mkspec platform-options...
    local mkspec=$1
    shift
    hr_qt_options=(
        -DCMAKE_BUILD_TYPE=Release
        -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        -DQT_QMAKE_TARGET_MKSPEC="$mkspec"
        -DBUILD_SHARED_LIBS=OFF
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        -DFEATURE_pkg_config=OFF
        "$@"
        -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
        -DFEATURE_testlib=ON -DFEATURE_accessibility=ON
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_icu=OFF
        # Small over fast: -Os, and no built-in MIME database (340 kB the program never reads).
        -DFEATURE_optimize_size=ON -DFEATURE_mimetype_database=OFF
        # Qt's own copies of these libraries, linked in: nothing of the system's, nothing fetched.
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    )
    # Qt 6.8 writes SBOM documents by default, nothing a program ships.
    if [ "$(echo "$minor" | awk -F. '{ print $1 * 1000 + $2 }')" -ge 6008 ]; then
        hr_qt_options+=(-DQT_GENERATE_SBOM=OFF)
    fi
}

# The text of every patch in a folder, in the order they are applied.
hr_qt_patch_text() { # dir
    local p
    for p in "$1"/*.patch; do
        [ ! -f "$p" ] || cat "$p"
    done
}

hr_qt_source() { # work patches
    local work=$1 patches=$2 src=$1/src apt_dir=$1/apt srcstamp codename tarball tree p f aptopt
    # Unpacked anew when the patches change; tar keeps the files' dates, so only patched files
    # rebuild.
    srcstamp=$( (echo "$debver"; hr_qt_patch_text "$patches") | sha256sum | cut -c1-16)
    [ "$(cat "$src/.unpacked" 2>/dev/null)" != "$srcstamp" ] || return 0
    rm -rf "$apt_dir" "$src"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$src"
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # deb822 files: every stanza of type deb for this release becomes a deb-src stanza.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v rel="$codename" '
          function flush() { if (stanza != "" && isdeb && hasrel) print stanza "\n"; stanza = ""; isdeb = 0; hasrel = 0 }
          /^[ \t]*$/ { flush(); next }
          /^#/ { next }
          /^Types:/ { isdeb = ($0 ~ /[ \t]deb([ \t]|$)/); $0 = "Types: deb-src" }
          /^Suites:/ { if (rel == "" || index($0, rel) > 0) hasrel = 1 }
          { stanza = stanza (stanza == "" ? "" : "\n") $0 }
          END { flush() }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    # One-line files: every "deb" line for this release becomes a "deb-src" line.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E '^[[:space:]]*deb[[:space:]]' "$f" | grep -F -- "${codename}" |
            sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >>"$apt_dir/sources.list" || true
    done
    touch "$apt_dir/sources.list"
    aptopt=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::archives=$apt_dir" -o APT::Get::List-Cleanup=0
        -o "APT::Sandbox::User=$(id -un)")
    say "fetching the source of qt6-base $debver"
    apt-get "${aptopt[@]}" -q update >&2
    (cd "$src" && apt-get "${aptopt[@]}" -q source --download-only "qt6-base=$debver" >&2)
    tarball=$(ls "$src"/qt6-base_*.orig.tar.* | head -n1)
    tar -xf "$tarball" -C "$src"
    tree=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'qtbase-*' | head -n1)
    mv "$tree" "$src/qtbase"
    for p in "$patches"/*.patch; do
        [ -f "$p" ] || continue
        say "patch $(basename "$p"): $(sed -n '1s/^# *//p' "$p")"
        patch -d "$src/qtbase" -p1 --forward --silent --dry-run <"$p" >&2 ||
            { say "$p does not fit Qt $qtver: it needs a version of its own in a folder $minor/ beside it"; return 1; }
        patch -d "$src/qtbase" -p1 --forward --silent <"$p" >&2
    done
    echo "$srcstamp" >"$src/.unpacked"
}
