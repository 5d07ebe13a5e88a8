#!/usr/bin/env bash
# Blacktop's one entry point: setup, play, test, headless, web.
set -euo pipefail
cd "$(dirname "$0")"

readonly PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev googletest libbenchmark-dev
                   libsqlite3-dev nlohmann-json3-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libstb-dev
                   libsdl2-dev librsvg2-bin fonts-dejavu-core fonts-droid-fallback
                   libtweeny-dev libbullet-dev emscripten nodejs chromium ffmpeg clang libclang-rt-14-dev)
# A compile job takes up to 2.5 GB (sources build in batches), so a machine with many cores and
# little memory runs fewer jobs than it has cores.
jobs_that_fit() {
    local cores memory_kb
    cores="$(nproc 2>/dev/null || echo 2)"
    memory_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
    local by_memory=$((memory_kb / 2500000))
    [ "$by_memory" -ge 1 ] || by_memory=1
    echo $((cores < by_memory ? cores : by_memory))
}
readonly JOBS="${BLACKTOP_JOBS:-$(jobs_that_fit)}"

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

# The browser test's one npm package, at the version web/package-lock.json pins.
browser_test_installed() { [ -f web/node_modules/playwright-core/package.json ]; }

setup() {
    local missing
    missing="$(missing_packages)"
    if [ -z "$missing" ]; then
        say "all packages are installed"
    else
        say "installing: $missing"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        # shellcheck disable=SC2086
        $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
    fi
    if ! browser_test_installed; then
        if ! command -v npm >/dev/null; then
            say "installing npm for the browser test"
            local sudo=""
            [ "$(id -u)" -eq 0 ] || sudo="sudo"
            DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q npm
        fi
        say "installing the browser test's playwright-core (web/package-lock.json)"
        (cd web && npm ci --no-audit --no-fund)
    fi
}

ensure_setup() { [ -z "$(missing_packages)" ] && browser_test_installed || setup; }

build() {  # build PRESET [TARGET...]
    local preset="$1"
    shift
    local werror="${CI:+ON}"
    if [ ! -f "build/$preset/build.ninja" ]; then
        if [ "$preset" = web ]; then
            NODE_PATH=/usr/share/nodejs BLACKTOP_WERROR="${werror:-OFF}" cmake --preset web >/dev/null
        else
            BLACKTOP_WERROR="${werror:-OFF}" cmake --preset "$preset" >/dev/null
        fi
    fi
    NODE_PATH=/usr/share/nodejs cmake --build "build/$preset" -j "$JOBS" ${1:+--target "$@"}
}

# The test programs the build of PRESET lists, one a line (tests/CMakeLists.txt writes the list when
# it configures); fails when there is none, so no run passes by running nothing.
test_programs() {
    local list="build/$1/test-programs.txt"
    if [ ! -s "$list" ]; then
        echo "no test programs listed in $list: is the $1 build configured?" >&2
        return 1
    fi
    cat "$list"
}

build_web_tests() {
    # The first build brings the configuration, and with it the list, up to date.
    build web platform_gl
    local list programs
    list="$(test_programs web)"
    mapfile -t programs <<<"$list"
    build web "${programs[@]}"
}

run_web_tests() {
    local failed=0 list programs suite
    list="$(test_programs web)"
    mapfile -t programs <<<"$list"
    for suite in "${programs[@]}"; do
        say "web: $suite under Node"
        node --no-experimental-fetch "build/web/tests/$suite.js" --gtest_brief=1 || failed=1
    done
    return $failed
}

# The game in a phone's browser: Chromium from PATH, as a phone, against the web build.
run_browser_test() {
    build web blacktop
    node web/tests/phone.test.mjs build/web/app build/web/browser-test
}

test_all() {
    ensure_setup
    say "native release build and tests"
    build release
    ctest --preset release -j "$JOBS"
    say "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
    build asan
    ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j "$JOBS"
    say "web build of the core tests and the GL render device"
    build_web_tests
    run_web_tests
    say "the game in a phone's browser (headless Chromium)"
    run_browser_test
    # On every change CI also fuzzes each reader of outside data a little, so new faults surface.
    [ -z "${CI:-}" ] || fuzz 30
    say "all tests passed"
}

# Builds the fuzz targets (tests/fuzz, clang with the sanitizers) and runs each for SECONDS (default
# 60), as many at once as JOBS, on its seed corpus; new inputs and crash files stay in a temp folder.
# Fails when any target finds a crash, naming the file that reproduces it.
fuzz() {
    local seconds="${1:-60}"
    ensure_setup
    say "building the fuzz targets"
    build fuzz fuzz_targets
    local work targets target running=0 failed=0 root="$PWD"
    work="$(mktemp -d "${TMPDIR:-/tmp}/blacktop-fuzz.XXXXXX")"
    mapfile -t targets < build/fuzz/fuzz-targets.txt
    say "fuzzing ${#targets[@]} targets for $seconds s each, $JOBS at a time (work in $work)"
    for target in "${targets[@]}"; do
        mkdir -p "$work/$target"
        # Inputs up to 256 KiB, so nesting a hundred thousand levels deep is within reach.
        (cd "$work" && TMPDIR="$work" "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
            -max_len=262144 -timeout=10 -artifact_prefix="$work/$target-" "$work/$target" \
            "$root/tests/fuzz/corpus/$target" >"$work/$target.log" 2>&1 && echo 0 >"$work/$target.code" ||
            echo $? >"$work/$target.code") &
        running=$((running + 1))
        if [ "$running" -ge "$JOBS" ]; then wait -n || true; running=$((running - 1)); fi
    done
    wait || true
    for target in "${targets[@]}"; do
        local runs code
        # A crashed target prints no total; its last status line gives the runs so far.
        runs="$(grep -oE '(Done |^#)[0-9]+' "$work/$target.log" | grep -oE '[0-9]+' | tail -1 || true)"
        code="$(cat "$work/$target.code" 2>/dev/null || echo 1)"
        if [ "$code" = 0 ]; then
            printf '%-14s %10s runs, no crash\n' "$target" "${runs:-?}"
        else
            failed=1
            printf '%-14s FAILED (exit %s); log %s\n' "$target" "$code" "$work/$target.log"
            grep -E 'ERROR|SUMMARY|Test unit written' "$work/$target.log" | head -5 || true
        fi
    done
    [ "$failed" = 0 ] || { say "a fuzz target crashed"; return 1; }
    rm -rf "$work"
    say "no fuzz target crashed"
}

headless() {
    ensure_setup
    build release blacktop >&2
    exec build/release/app/blacktop --headless "$@"
}

play() {
    ensure_setup
    build release blacktop
    say "opening the game window"
    local code=0
    build/release/app/blacktop "$@" || code=$?
    # 3: no window could be opened (no display, no OpenGL 3.3), so the scene runs headless instead.
    [ "$code" -eq 3 ] || return "$code"
    say "no window here: running the game scene in the headless runner"
    local headless_args=()
    while [ $# -gt 0 ]; do
        if [ "$1" = --window ]; then shift 2 || shift; else headless_args+=("$1"); shift; fi
    done
    rm -rf build/release/play-frames
    build/release/app/blacktop --headless --frames 600 --state-json build/release/play-state.json \
        --screenshot-every 600 --out build/release/play-frames ${headless_args[@]+"${headless_args[@]}"}
    say "600 frames played; the last one is build/release/play-frames/frame_0600.png; final state in build/release/play-state.json:"
    cat build/release/play-state.json
}

# The README's pictures: each shot is a scripted run (docs/screenshots/NAME.jsonl, if any), the
# frame it is taken at and, after a second colon, a scene other than the game's, drawn offscreen at a
# phone's 540x960.
screenshots() {
    ensure_setup
    build release blacktop
    local shot name frame scene work
    for shot in level1:60 digging:240 painting:400 tutorial:90 factory:1500 town:3900 overview:4170 upgrade:380 \
                complete:3100 coins:3128 cracks:200 tools:34:ToolsTest; do
        name="${shot%%:*}"
        frame="${shot#*:}"
        scene="scenes/Game"
        if [[ "$frame" == *:* ]]; then
            scene="${frame#*:}"
            frame="${frame%%:*}"
        fi
        work="$(mktemp -d)"
        local script=()
        [ -f "docs/screenshots/$name.jsonl" ] && script=(--input "docs/screenshots/$name.jsonl")
        build/release/app/blacktop --headless --screen 540x960 --seed 1 --frames "$frame" --data-dir "$work/data" \
            --scene "$scene" --screenshot-every "$frame" --out "$work" ${script[@]+"${script[@]}"} >/dev/null
        cp "$work/$(printf 'frame_%04d.png' "$frame")" "docs/screenshots/$name.png"
        rm -rf "$work"
        say "docs/screenshots/$name.png"
    done
}

# The peak memory (VmHWM, kB) of a headless run, sampled while it runs: the peak only grows.
peak_kb() {
    build/release/app/blacktop --headless "$@" >/dev/null 2>&1 &
    local pid=$! peak=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [ -n "$now" ] && peak=$now
        sleep 0.05
    done
    wait "$pid"
    echo "$peak"
}

# A long headless run with random drags and debug keys (bench/soak-input.awk): the peak memory after
# the first 10,000 frames and after FRAMES (default 300,000), on the same script and seed.
soak() {
    ensure_setup
    build release blacktop
    local frames="${1:-300000}" work=build/release/soak first last
    rm -rf "$work" && mkdir -p "$work"
    awk -v SEED=1 -v FRAMES="$frames" -f bench/soak-input.awk >"$work/input.jsonl"
    first=$(peak_kb --frames 10000 --data-dir "$work/data-10000" --input "$work/input.jsonl")
    last=$(peak_kb --frames "$frames" --data-dir "$work/data-$frames" --input "$work/input.jsonl" \
        --state-json "$work/state.json")
    say "peak memory: $first kB after 10000 frames, $last kB after $frames frames: $((last - first)) kB more"
}

# The bot plays level 1 offscreen; a frame in six (ten a second of game time) becomes the video
# build/demo/level1.mp4, three times quicker than play, and its first 20 s the README's animated
# picture docs/demo.gif.
demo() {
    ensure_setup
    build release blacktop
    local work out=build/demo i=0 frame
    work="$(mktemp -d)"
    mkdir -p "$out" "$work/numbered"
    say "the bot plays level 1 offscreen (about a dozen minutes on a software renderer)"
    build/release/app/blacktop --headless --bot --bot-levels 1 --screen 540x960 --seed 1 --data-dir "$work/data" \
        --screenshot-every 6 --out "$work/frames" | grep '^bot:' || true
    # Frame numbers outgrow their four digits: number the pictures afresh in play order.
    for frame in $(ls "$work/frames" | sort -V); do
        ln -s "$work/frames/$frame" "$work/numbered/$(printf '%06d' "$i").png"
        i=$((i + 1))
    done
    ffmpeg -loglevel error -y -framerate 30 -i "$work/numbered/%06d.png" -c:v libx264 -pix_fmt yuv420p -crf 28 \
        "$out/level1.mp4"
    ffmpeg -loglevel error -y -framerate 10 -i "$work/numbered/%06d.png" -frames:v 200 \
        -vf "fps=8,scale=216:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=48[p];[b][p]paletteuse=dither=bayer" \
        docs/demo.gif
    rm -rf "$work"
    say "$out/level1.mp4 and docs/demo.gif"
}

# Builds the web page and serves it on every address of this machine, port PORT (default 8080).
web() {
    ensure_setup
    build web blacktop
    local port="${1:-8080}" address
    say "the game is at http://localhost:$port/"
    for address in $(hostname -I 2>/dev/null); do
        [[ "$address" == *:* ]] || say "from a phone on the same network: http://$address:$port/"
    done
    exec node web/serve.mjs build/web/app "$port" 0.0.0.0
}

case "${1:-}" in
    setup) setup ;;
    play) shift; play "$@" ;;
    test) test_all ;;
    fuzz) shift; fuzz "$@" ;;
    headless) shift; headless "$@" ;;
    screenshots) screenshots ;;
    soak) shift; soak "$@" ;;
    demo) demo ;;
    web) shift; web "$@" ;;
    *)
        echo "usage: ./blacktop.sh setup | play | test | headless [runner options] | screenshots | soak [FRAMES] | demo | web [PORT] | fuzz [SECONDS]" >&2
        exit 2
        ;;
esac
