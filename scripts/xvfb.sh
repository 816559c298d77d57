# Sourced by scripts that need a virtual X display.
#   start_xvfb DIR [SCREEN]
# starts Xvfb on a free display number (Xvfb picks one and writes it to a
# descriptor, so two runs cannot collide), waits until it listens, exports
# DISPLAY and sets xvfb_pid for the caller to stop. Xvfb's output goes to
# DIR/xvfb.log.
start_xvfb() {
    local dir=$1 screen=${2:-1024x768x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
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
}
