# A private desktop for the scripts of bench/, sourced by them: an Xvfb
# display that no one else uses, openbox on it when asked, and a fresh home
# for each program started. Only the processes started here are ended, by
# their ids, when the script exits.
#
# The display is the first free one that Xvfb finds, or the first free one
# of DIARIX_DISPLAYS (for example "180-189") when a machine is shared and
# each user has a range of displays.

desktop_pids=()
desktop_folder=$(mktemp -d)
desktop_end() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${desktop_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$desktop_folder"
}
trap desktop_end EXIT

# Starts Xvfb and sets DISPLAY. Xvfb writes the display's number on the
# descriptor of -displayfd once it accepts clients, and exits at once when
# the display is taken, so that a read that meets the end tries the next.
desktop_start_display() {
    local candidates=("") first last n number
    if [[ -n ${DIARIX_DISPLAYS:-} ]]; then
        IFS=- read -r first last <<<"$DIARIX_DISPLAYS"
        candidates=()
        for ((n = first; n <= ${last:-$first}; n++)); do
            candidates+=(":$n")
        done
    fi
    for n in "${candidates[@]}"; do
        exec {server_output}< <(exec Xvfb ${n:+"$n"} -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
        local server=$!
        desktop_pids+=("$server")
        if read -r number <&"$server_output"; then
            export DISPLAY=":$number"
            return 0
        fi
    done
    echo "no free X display${DIARIX_DISPLAYS:+ in $DIARIX_DISPLAYS}" >&2
    return 1
}

# Starts openbox on the display, with a home of its own, and waits until it
# manages the screen (it then names itself on the root window).
desktop_start_window_manager() {
    desktop_new_home
    desktop_with_home "$desktop_home" openbox --sm-disable >/dev/null 2>&1 &
    desktop_pids+=("$!")
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start" >&2
    return 1
}

# Makes a new empty home, named by desktop_home, that the script's exit
# removes if no one did before.
desktop_new_home() {
    desktop_home=$(mktemp -d "$desktop_folder/home.XXXXXX")
    mkdir -p -m 700 "$desktop_home/runtime"
}

# Runs a command with the home given: its settings, data, cache and runtime
# folders all inside it, the program on the display through xcb.
desktop_with_home() { # home, command and arguments
    local home=$1
    shift
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
        XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb "$@"
}
