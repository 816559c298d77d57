# Sourced by scripts that need a virtual X display.
#   start_xvfb DIR [SCREEN [OPTION...]]
# starts Xvfb on a free display number (Xvfb picks one and writes it to a
# descriptor, so two runs cannot collide), with any further options given,
# waits until a client gets an answer from it, exports DISPLAY and sets
# xvfb_pid for the caller to stop.
# Xvfb's output goes to DIR/xvfb.log;
#   report_xvfb DIR
# prints it, and whether the server is still running, for a failed test.
start_xvfb() {
    local dir=$1 screen=${2:-1024x768x24}
    # -noreset: by default the server starts over each time its last client
    # leaves, the check below included, and a client that connects while it
    # does so is turned away.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "${@:3}" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $dir/display ]] && break
        sleep 0.1
    done
    if [[ ! -s $dir/display ]]; then
        cat "$dir/xvfb.log"
        echo "Xvfb did not start"
        return 1
    fi
    export DISPLAY=:$(cat "$dir/display")
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    report_xvfb "$dir"
    echo "Xvfb on $DISPLAY does not answer"
    return 1
}

report_xvfb() {
    local dir=$1
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "--- Xvfb on $DISPLAY is running; it said:"
    else
        echo "--- Xvfb on $DISPLAY has ended; it said:"
    fi
    cat "$dir/xvfb.log"
}
