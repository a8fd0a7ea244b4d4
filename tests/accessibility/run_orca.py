#!/usr/bin/python3
"""Starts Orca as its own launcher (/usr/bin/orca) does, but for one private desktop.

Orca's launcher refuses to start while another Orca of the same user runs anywhere on the
machine (it asks pgrep for every process of the user named "orca"), and with --replace it kills
them. Tests run side by side, each on a desktop of its own, and a developer may have a screen
reader of their own running: so this starts Orca's main loop directly, under its interpreter's
name, which no other Orca's look finds either.

    run_orca.py PREFERENCES_DIRECTORY DEBUG_FILE SETTING=VALUE...

The settings (Orca's names, Python values) are set for this run over the defaults; the debug
file gets Orca's whole debug output.
"""

import ast
import sys


def main():
    prefs, debug_file = sys.argv[1], sys.argv[2]
    settings = {}
    for item in sys.argv[3:]:
        name, value = item.split("=", 1)
        settings[name] = ast.literal_eval(value)

    from orca import debug

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", encoding="utf-8")

    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        print("run_orca: Orca's settings manager could not start", file=sys.stderr)
        return 1
    manager.activate(prefs, settings)
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
