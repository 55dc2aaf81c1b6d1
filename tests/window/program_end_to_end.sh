#!/usr/bin/env bash
# The whole program on a private X server with a private PulseAudio server
# playing a 1 kHz tone into the default input; the lamp is the scripted HID
# stand-in the program variant is linked with; the variant's script may work
# the sound server (tests/window/sound_server_remote.h) and play a 100 Hz
# tone too. It prints "END TO END: PASSED" when the lamp got what it should.
# usage: program_end_to_end.sh <variant program> <source folder> <screenshot png>
set -euo pipefail
program="$1"
source_dir="$2"
picture="$3"
mkdir -p "$(dirname "$picture")"
rm -f "$picture"

display_file="$(mktemp)"
output="$(mktemp)"
tone="$(mktemp)"
low_tone="$(mktemp)"
server=""
player=""
pulse_dir=""
stop() {
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || true
}
cleanup() {
  set +e
  [ -n "$player" ] && stop "$player"
  [ -n "$pulse_dir" ] && "$source_dir/scripts/pulse-test-server" stop "$pulse_dir"
  [ -n "$server" ] && stop "$server"
  rm -f "$display_file" "$output" "$tone" "$low_tone"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }

eval "$("$source_dir/scripts/pulse-test-server" start --owner $$)"
pulse_dir="$TESSARINE_PULSE_DIR"

# A 1 kHz sine at a third of full scale, long enough for the whole run; the
# player keeps a second of it at the server, so a busy machine never starves it.
sox -q -n -r 22050 -c 1 -b 16 -e signed-integer -t raw "$tone" synth 120 sine 1000 vol 0.33
pacat --raw --rate=22050 --channels=1 --format=s16le --latency-msec=1000 "$tone" >/dev/null 2>&1 &
player=$!
sleep 1

# A script that works the sound server plays the tones itself.
sox -q -n -r 22050 -c 1 -b 16 -e signed-integer -t raw "$low_tone" synth 120 sine 100 vol 0.33
export TESSARINE_E2E_TONE="$tone" TESSARINE_E2E_LOW_TONE="$low_tone" \
  TESSARINE_E2E_PULSE_SCRIPT="$source_dir/scripts/pulse-test-server" TESSARINE_E2E_OUTPUT="$output"
status=0
DISPLAY=":$(head -n 1 "$display_file")" QT_QPA_PLATFORM=xcb TESSARINE_E2E_SCREENSHOT="$picture" \
  timeout 150 "$program" >"$output" 2>&1 || status=$?
cat "$output"
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status" >&2
  exit 1
fi
grep -q "^END TO END: PASSED$" "$output"
# With nothing wrong the program never tells of a stop in the sound.
if [ "${TESSARINE_E2E_SCENARIO:-}" = steady ] && grep -q "no sound from the sound input" "$output"; then
  echo "FAILED: the program told of a stop in the sound that never happened" >&2
  exit 1
fi
