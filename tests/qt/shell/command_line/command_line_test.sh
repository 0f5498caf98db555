#!/bin/sh
# Usage: command_line_test.sh TABRINO TABRINO_SHOT TABRINO_AUTOINICIO
# Each case: the exit code wanted, a line standard output must hold and one
# standard error must hold ("-" for nothing at all), then the command. Every
# command runs in an empty folder, which must stay empty, and must end on
# its own within ten seconds: a program that opened its windows instead
# does not.
set -u
tabrino=$1 shot=$2 autoinicio=$3
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() {
    display=$1 code=$2 out=$3 err=$4
    shift 4
    work="$scratch/work"
    rm -rf "$work" && mkdir -p "$work"
    (
        cd "$work" || exit 99
        export XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
        if [ "$display" = none ]; then
            unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
        else
            export QT_QPA_PLATFORM=offscreen
        fi
        timeout 10 "$@" >"$scratch/out" 2>"$scratch/err"
    )
    got=$?
    what="[$display] $*"
    fail() {
        echo "FAIL $what: $1"
        echo "--- stdout"; cat "$scratch/out"; echo "--- stderr"; cat "$scratch/err"
        failures=$((failures + 1))
    }
    if [ "$got" -ne "$code" ]; then fail "exit code $got, wanted $code"; return; fi
    if [ "$out" = "-" ]; then
        [ -s "$scratch/out" ] && { fail "standard output should be empty"; return; }
    elif ! grep -qF -- "$out" "$scratch/out"; then fail "standard output lacks '$out'"; return; fi
    if [ "$err" = "-" ]; then
        [ -s "$scratch/err" ] && { fail "standard error should be empty"; return; }
    elif ! grep -qF -- "$err" "$scratch/err"; then fail "standard error lacks '$err'"; return; fi
    if [ -n "$(ls -A "$work")" ]; then fail "left files behind: $(ls -A "$work")"; return; fi
    echo "ok   $what"
}

for d in none offscreen; do
    check $d 0 "Uso: tabrino" - "$tabrino" --help
    check $d 0 "  --feed PUERTO" - "$tabrino" -h
    check $d 0 "  --check-assets" - "$tabrino" --help
    check $d 0 "  --version" - "$tabrino" --help
    check $d 0 "  -h, --help" - "$tabrino" --feed 8080 --help
    check $d 2 - "tabrino: opción desconocida «--ayuda»" "$tabrino" --ayuda
    check $d 2 - "Pruebe «tabrino --help»" "$tabrino" -x
    check $d 2 - "tabrino: falta PUERTO después de «--feed»" "$tabrino" --feed
    check $d 2 - "tabrino: falta URL después de «--broker»" "$tabrino" --broker
    check $d 2 - "tabrino: sobra «partido»" "$tabrino" partido
    check $d 0 "Tabrino de Hockey " - "$tabrino" --version
    check $d 0 "Uso: tabrino-shot CARPETA" - "$shot" --help
    check $d 0 "  --screens ANCHOxALTO" - "$shot" --help
    check $d 2 - "tabrino-shot: opción desconocida «--pantallas»" "$shot" fotos --pantallas 800x600
    check $d 2 - "tabrino-shot: falta la CARPETA" "$shot"
    check $d 0 "Uso: tabrino-autoinicio" - sh "$autoinicio" --help
    check $d 2 - "tabrino-autoinicio: opción desconocida «--activar»" sh "$autoinicio" --activar
done

# Every option of the help on one line of its own.
lines=$("$tabrino" --help | grep -cE '^  (--feed PUERTO|--broker URL|--check-assets|--version|-h, --help)  ')
[ "$lines" -eq 5 ] || { echo "FAIL the help's option lines: $lines of 5"; failures=$((failures + 1)); }

# tabrino-shot reads the scenario runner's commands, and its short forms as
# the same commands: both scripts must draw the same pictures.
shots() {
    out="$scratch/$1"
    shift
    (export XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
     export QT_QPA_PLATFORM=offscreen
     timeout 60 "$shot" "$out" "$@" >"$out.log" 2>&1)
}
shots runner 'answer input "DEPORTIVO LICEO DE LA CORUÑA"' "dblclick Form1.equipolocal" "click Form1.Command1" \
    "click Form1.gollocal" "type Form1.a 07" "wait 2" "shot uno" "crash" "frobnicate"
shots short "reply:DEPORTIVO LICEO DE LA CORUÑA" dblclick:equipolocal click:Command1 click:gollocal \
    "type:a:07" wait:2 shot:uno
if ! [ -s "$scratch/runner/uno-Form1.png" ] || ! cmp -s "$scratch/runner/uno-Form1.png" "$scratch/short/uno-Form1.png"; then
    echo "FAIL tabrino-shot: the runner's commands and the short forms drew different pictures"
    cat "$scratch/runner.log" "$scratch/short.log"
    failures=$((failures + 1))
else
    echo "ok   tabrino-shot: the runner's commands and the short forms draw the same"
fi
for said in "crash: a runner command tabrino-shot does not carry out" "unknown action frobnicate"; do
    grep -qF -- "$said" "$scratch/runner.log" || { echo "FAIL tabrino-shot does not say '$said'"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
