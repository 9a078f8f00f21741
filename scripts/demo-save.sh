#!/usr/bin/env bash
# Writes a save that owns the first three islands into a data folder, so the economy can be
# played before island purchases exist:  scripts/demo-save.sh /tmp/demo && ./play --data-dir /tmp/demo
set -euo pipefail
dir=${1:?usage: scripts/demo-save.sh DATA_DIR}
mkdir -p "$dir"
if [ -e "$dir/Load.json" ] || [ -e "$dir/Map_Load.json" ]; then
  echo "demo-save: $dir already holds a save; choose an empty folder" >&2
  exit 1
fi
# Gold per second is what the three islands yield: 100/6 + 2000/8 + 40000/10, each truncated.
cat > "$dir/Load.json" <<'JSON'
{
    "language": "English",
    "sound": true,
    "vibration": true,
    "resource": {
        "current_Humun": 0,
        "current_happiness": 120,
        "format_gold": "650",
        "format_SecondGold": "4266",
        "ticket": 5,
        "quest_Currenty": "0",
        "questLevel": 0
    },
    "character": {
        "unlockCharacters": ["", "", "", "", "", "", "", "", "", ""]
    }
}
JSON
cat > "$dir/Map_Load.json" <<'JSON'
{
    "island": {
        "activity": [true, true, true],
        "gold": ["100", "2000", "40000"],
        "cost": ["700", "14000", "280000"],
        "level": [12, 23, 41],
        "minionCount": [1, 1, 1],
        "resourceTime": [6.0, 8.0, 10.0],
        "automatic": [false, false, false],
        "subject": [false, false, false],
        "bonusGold": [0, 0, 0],
        "CostDiminish": [0, 0, 0]
    },
    "dynamic_Building": {
        "spawnPosition": [
            {"x": 13.8, "y": 0, "z": 6.3}, {"x": -34.3, "y": 0, "z": -44.6}, {"x": 31.5, "y": 0, "z": -24.1},
            {"x": -3.9, "y": 0, "z": -59.5}, {"x": -35.7, "y": 0, "z": 2.0}, {"x": 29.4, "y": 0, "z": -3.6},
            {"x": -24.4, "y": 0, "z": -57.4}
        ],
        "building_Type": [],
        "building_Pos": [],
        "building_Rot": []
    }
}
JSON
# A player this far on has long finished the tutorial.
[ -e "$dir/settings.json" ] || echo '{"Tutorial_Clear": 1, "Tutorial_Level": 4}' > "$dir/settings.json"
echo "demo-save: a three-island save is in $dir; play it with ./play --data-dir $dir"
