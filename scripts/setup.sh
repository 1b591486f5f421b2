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

# What the tests need besides (./test, scripts/sanitize, scripts/package add them to HR_PACKAGES).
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
# registry (at-spi2-core) with a small Python client (python3-gi, gir1.2-atspi-2.0).
HR_TEST_PACKAGES=(
    x11-xkb-utils openbox xfwm4 dbus-daemon x11-utils weston qt6-wayland
    mutter kwin-x11 kwin-wayland kwin-style-breeze muffin cinnamon-settings-daemon marco
    mate-settings-daemon-common xwayland wmctrl
    dpkg-dev file desktop-file-utils appstream lintian libglib2.0-bin xdotool
    strace at-spi2-core python3-gi gir1.2-atspi-2.0
)

hr_missing_packages() {
    local missing=() p
    for p in "${HR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    echo "${missing[@]}"
}

hr_install_packages() {
    local missing
    missing=$(hr_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are missing and I am not root and have no sudo: $missing" >&2
            echo "Ask your administrator to run: apt-get install $missing" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    if ! "${sudo[@]}" apt-get install -y --no-install-recommends $missing; then
        "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y --no-install-recommends $missing
    fi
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
