#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# silent_bars_next_bar.sh at two beats a bar: a change in a bar's last beat re-plans the next
# bar, whose first beat is queued by then.
E2E_METER=2
source "$E2E_DIR/silent_bars_next_bar.sh"
