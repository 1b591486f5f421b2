# Shared set-up of ./run and ./test: installs what is missing, configures and builds.
# Sourced, not run: it sets BUILD_DIR for the caller.

# Debian/Ubuntu packages the build and the program need (./run). Fonts: Liberation stands in for
# Arial and MS Sans Serif (same metrics as Arial), Comic Neue for Comic Sans MS. Qt's own texts
# (a text box's context menu) come in Dutch from qt6-translations-l10n. The Motif hints are
# written with libxcb. Xvfb lets ./run start on a machine without a screen (xvfb-run -a ./run).
HR_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libxcb1-dev
    fonts-liberation2 fonts-comic-neue fonts-dejavu-core qt6-translations-l10n
    xvfb xauth
)
# Debian 13 (and testing) moved Qt's SVG image and icon plugins out of the library's package: the
# program's icon is drawn by the icon plugin.
if (. /etc/os-release && [ "$ID" = debian ] && { [ -z "${VERSION_ID:-}" ] || [ "${VERSION_ID%%.*}" -ge 13 ]; }) 2>/dev/null; then
    HR_PACKAGES+=(qt6-svg-plugins)
fi

# What making the Debian package needs besides (scripts/package): dpkg-shlibdeps finds the
# libraries the program links, file tells CPack which files to strip.
HR_PACKAGING_PACKAGES=(dpkg-dev file)

# What the tests need besides (./test and scripts/sanitize add them to HR_PACKAGES).
# The keyboard test types with xdotool on a Belgian keyboard set by setxkbmap (x11-xkb-utils).
# The window-manager tests run the program under openbox and xfwm4 (whose settings need a D-Bus
# session: dbus-daemon), looked at with xprop and xwininfo (x11-utils), and on Wayland under weston
# (qt6-wayland). The desktops' own window managers come too: GNOME's mutter, KDE's KWin (with its
# Breeze title bars: without them it draws none), Cinnamon's muffin and MATE's marco (each with the
# settings schemas it will not start without), rolled up with wmctrl; mutter and KWin also run as
# Wayland compositors with XWayland. The Debian package is built with dpkg-dev (run-time dependencies from
# dpkg-shlibdeps) and checked with the desktop-entry and AppStream validators, lintian, and a start
# from its menu entry (gio, xdotool). strace and xdotool watch and drive the real program in the
# test that it leaves nothing behind. The screen-reader test reads the program through the AT-SPI
# registry (at-spi2-core) with a small Python client (python3-gi, gir1.2-atspi-2.0), and hears it
# through the screen reader Orca (orca), whose log of what it says is read.
HR_TEST_PACKAGES=(
    x11-xkb-utils openbox xfwm4 dbus-daemon x11-utils weston qt6-wayland
    mutter kwin-x11 kwin-wayland kwin-style-breeze muffin cinnamon-settings-daemon marco
    mate-settings-daemon-common xwayland wmctrl
    dpkg-dev file desktop-file-utils appstream lintian libglib2.0-bin xdotool
    strace at-spi2-core python3-gi gir1.2-atspi-2.0 orca
)

hr_missing_packages() {
    local missing=() p
    for p in "${HR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    echo "${missing[@]}"
}

# Whether apt knows a version of every package named it could install.
hr_all_known() {
    local p
    for p; do
        apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [^(]' || return 1
    done
}

hr_install_packages() {
    local missing
    missing=$(hr_missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing packages. Install them as root, then run this again:" >&2
            echo "    apt-get install $missing" >&2
            return 1
        fi
    fi
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine or container may have no package lists, or old ones: refresh them first when
    # apt does not know a package, and once more should the archive have dropped a version they name.
    # shellcheck disable=SC2086
    hr_all_known $missing || "${sudo[@]}" apt-get update -q
    # shellcheck disable=SC2086
    "${sudo[@]}" apt-get install -y --no-install-recommends $missing && return 0
    echo "Refreshing the package lists and trying again."
    # shellcheck disable=SC2086
    "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y --no-install-recommends $missing
}

hr_build() {
    local preset=$1
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cd "$root" || return 1
    BUILD_DIR="$root/build/$preset"
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null || return 1
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
}
