#!/usr/bin/env bash
# The desktop's player controls, as media keys and playerctl reach them: PlayPause over the
# session bus plays the default pattern gap-free at the default volume, exactly as Space does;
# a second PlayPause stops it.
source "$E2E_DIR/session.sh"

player() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method "org.mpris.MediaPlayer2.Player.$1" \
        >/dev/null || fail "$1 was not answered"
}

status() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get \
        org.mpris.MediaPlayer2.Player PlaybackStatus
}

start_session
start_bus
start_recording
start_app
owned=""
for _ in $(seq 50); do
    owned=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.mpris.MediaPlayer2.orvalin)
    [ "$owned" = "(true,)" ] && break
    sleep 0.1
done
[ "$owned" = "(true,)" ] || fail "nobody owns org.mpris.MediaPlayer2.orvalin"
! grep "^orvalin:" "$E2E_TMP/app.log" || fail "the program did not join the session bus"

player PlayPause
[ "$(status)" = "(<'Playing'>,)" ] || fail "status after PlayPause: $(status)"
sleep 6
player PlayPause
[ "$(status)" = "(<'Stopped'>,)" ] || fail "status after the second PlayPause: $(status)"
sleep 2
stop_recording

check_default_click_then_silence "the second PlayPause"
