# Minimal Debian roots, and commands run in them: shared by scripts/fresh-debian and scripts/web.
# Sourced, not run. Needs root.
#
#   hr_root_make DIR SUITE TARBALL ARCHIVES [LOG]
#       unpacks the bare root (debootstrap --variant=minbase) into DIR: from TARBALL when it is
#       younger than a week, else made anew with debootstrap (its downloads kept in ARCHIVES) and
#       TARBALL written from it
#   hr_root_run DIR COMMAND...
#       runs COMMAND in the root DIR, in mount and pid namespaces of its own (NET=no: and a network
#       namespace, so without network): its /proc, a fresh /tmp, the machine's /dev and /sys, and
#       the bind mounts named in hr_root_binds ("HOSTDIR:DIR_IN_ROOT" each). The environment is
#       empty but for PATH, HOME, TERM and what hr_root_env holds ("NAME=value" each). The mounts
#       go, and no process stays, when it ends, also on failure; hr_root_pid is the namespace's
#       process while it runs, for a trap to end it with.

hr_root_binds=()
hr_root_env=()
hr_root_pid=

# Debian's archive as this machine's apt knows it (from its package lists: fetched first if none).
hr_debian_archive() {
    local mirror
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' 'Created-By: Packages' | head -1)
    if [ -z "$mirror" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 update >/dev/null
        mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' 'Created-By: Packages' | head -1)
    fi
    [ -n "$mirror" ] || { echo "no Debian archive in this machine's apt sources" >&2; return 1; }
    echo "$mirror"
}

hr_root_make() { # dir suite tarball archives [log]
    local dir=$1 suite=$2 tarball=$3 archives=$4 log=${5:-/dev/null} mirror
    mkdir -p "$dir" "$archives/partial"
    if [ -f "$tarball" ] && [ -n "$(find "$tarball" -mtime -7)" ]; then
        tar -C "$dir" -xf "$tarball"
    else
        command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 \
            install -y --no-install-recommends debootstrap >/dev/null ||
            { DEBIAN_FRONTEND=noninteractive apt-get -q update >/dev/null &&
                DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends debootstrap >/dev/null; }
        mirror=$(hr_debian_archive)
        debootstrap --variant=minbase --cache-dir="$archives" "$suite" "$dir" "$mirror" >"$log" 2>&1 ||
            { [ "$log" = /dev/null ] || tail -30 "$log" >&2; return 1; }
        tar -C "$dir" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
    fi
}

hr_root_run() { # dir command...
    local root=$1 net=()
    shift
    [ "${NET:-yes}" = yes ] || net=(--net)
    unshare --mount --pid --fork --kill-child "${net[@]}" -- bash -euc '
        root=$1
        shift
        mount --make-rprivate /
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        mount -t tmpfs tmpfs "$root/tmp"
        while [ "$1" != -- ]; do
            mkdir -p "$root${1#*:}"
            mount --bind "${1%%:*}" "$root${1#*:}"
            shift
        done
        shift
        cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
        # Not exec: the command is no pid 1, which gets only the signals it has a handler for
        # (xvfb-run would wait forever for the X server'"'"'s signal that it is ready).
        chroot "$root" "$@"
    ' in-root "$root" "${hr_root_binds[@]}" -- /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb \
        "${hr_root_env[@]}" "$@" &
    hr_root_pid=$!
    local status=0
    wait "$hr_root_pid" || status=$?
    hr_root_pid=
    return "$status"
}

# Ends the namespace of a command still running in a root (from an EXIT trap): every process in
# it goes (--kill-child), and its mounts with it. (unshare ignores SIGTERM while it waits.)
hr_root_end() {
    if [ -n "$hr_root_pid" ]; then
        kill -KILL "$hr_root_pid" 2>/dev/null || true
        wait "$hr_root_pid" 2>/dev/null || true
        hr_root_pid=
    fi
}

# Lists what still uses a root DIR: mounts under it, processes inside it (empty when nothing).
hr_root_users() { # dir
    local p left
    left=$(findmnt -rn -o TARGET | grep -F "$1/" || true)
    for p in /proc/[0-9]*; do
        case $(readlink "$p/root" 2>/dev/null) in "$1" | "$1"/*) left+=$'\n'"process ${p#/proc/}" ;; esac
    done
    echo "$left"
}
