# Shared by the packaging tests; sourced, not run.

# Stops the test with a hint when a Debian tool it needs is not installed.
need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is missing: scripts/install-deps installs it" >&2
            exit 1
        fi
    done
}

# The one .deb that the package test left in directory $1.
the_deb() {
    set -- "$1"/*.deb
    if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
        echo "expected exactly one .deb, found: $*" >&2
        exit 1
    fi
    echo "$1"
}
