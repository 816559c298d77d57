# Sourced by the script tests: a missing tool skips the test (exit 77) on a
# developer's machine, but fails it in CI, where scripts/install-deps.sh
# must have installed everything.
skip() {
    echo "$1; skipped"
    if [[ ${CI:-} == true ]]; then
        echo "CI is set: a missing tool is a missing install step"
        exit 1
    fi
    exit 77
}
