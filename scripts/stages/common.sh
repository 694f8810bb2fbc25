# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by each stage of scripts/test. A stage is a script that builds what it needs, runs its
# checks and counts them here: `stage_ctest` for a ctest run, `stage_check` for one command that
# passes or fails, `stage_skip` for a check that cannot run here. Its exit status fails the stage
# even where it counted no failure (a build that breaks before any test).
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."

# Every core unless told otherwise, for the builds and the tests alike.
export KVIZ_JOBS=${KVIZ_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$KVIZ_JOBS}
# Where the counts go (scripts/test reads them); a stage run by hand prints them.
KVIZ_STAGE_COUNTS=${KVIZ_STAGE_COUNTS:-/dev/stdout}

stage_count() { # PASSED FAILED SKIPPED
    echo "$1 $2 $3" >>"$KVIZ_STAGE_COUNTS"
}

# Runs ctest with the given arguments and counts its tests from its JUnit report: a test that ran
# and passed, one that failed or did not run (its fixture failed, a file it needs is missing), and
# one that skipped itself (its skip return code) or is disabled.
stage_ctest() {
    local junit rc=0
    junit=$(mktemp --suffix=.xml)
    ctest "$@" --output-junit "$junit" || rc=$?
    if [ -s "$junit" ]; then
        python3 - "$junit" >>"$KVIZ_STAGE_COUNTS" <<'PY'
import sys
import xml.etree.ElementTree as ET
passed = failed = skipped = 0
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    status = case.get("status")
    skip = case.find("skipped")
    if status == "run":
        passed += 1
    elif status == "disabled" or (skip is not None and
                                  skip.get("message", "").startswith("SKIP_")):
        skipped += 1
    else:
        failed += 1
print(passed, failed, skipped)
PY
    fi
    rm -f "$junit"
    return $rc
}

# One check: NAME, then the command; passes when the command exits 0.
stage_check() {
    local name=$1
    shift
    echo "== $name"
    if "$@"; then
        stage_count 1 0 0
    else
        echo "== $name FAILED"
        stage_count 0 1 0
        return 1
    fi
}

stage_skip() { # NAME REASON
    echo "== $1 skipped: $2"
    stage_count 0 0 1
}

# Configures (with any further -D arguments) and builds a preset; a tree that is up to date costs
# nothing. The windows preset finds Qt for Windows where scripts/build-qt-windows put it.
build_preset() {
    local extra=()
    [ "$1" != windows ] || extra=(-DKVIZ_WINDOWS_CACHE="${KVIZ_WINDOWS_CACHE:-/var/cache/kviz}")
    cmake --preset "$1" "${extra[@]}" "${@:2}" >/dev/null
    cmake --build --preset "$1" -j "$KVIZ_JOBS"
}

# Qt for Windows and the MinGW libraries in the cache, built there first where missing; the long
# build's output goes to build/stages/qt-windows.log, its end shown where it fails.
windows_libraries() {
    local log=build/stages/qt-windows.log
    mkdir -p build/stages
    echo "== Qt for Windows and the MinGW libraries (output in $log)"
    if ! scripts/build-qt-windows >"$log" 2>&1; then
        tail -n 40 "$log"
        return 1
    fi
    grep '^build-qt-windows:' "$log"
}
