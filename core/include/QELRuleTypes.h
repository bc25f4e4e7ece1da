#pragma once

// Rule id: the number of the rule's catalogue entry.
enum QELRuleType_e : int
{
    QEL_RULE_NONE = 0,
    QEL_HOLE_RATIO = 1001,
    QEL_HOLE_BOTTOM = 1002,
    QEL_HOLE_STD_DRILL_SIZE = 1003,
    QEL_HOLE_ENTRY_EXIT = 1004,
    QEL_HOLE_INTERSECTING = 1005,
    QEL_PARTIAL_HOLE = 1006,
    QEL_MILL_SHARP_CORNER = 2001,
    QEL_MILL_TOP_FILLET = 2002,
    QEL_MILL_DEEP_POCKET_SLOT = 2003,
    QEL_MILL_INACCESSIBLE_FEATS = 2004,
    QEL_TURN_ASPECT_RATIO = 3001,
    QEL_TURN_MIN_CORNER_RADIUS = 3002,
    QEL_TURN_BORE_RELIEF = 3003,
    QEL_TURN_CAST_PARTS = 3004,
    QEL_GENERIC_TOL = 4001,
    QEL_SM_HOLE_DIA_TCK_RATIO = 5001,
    QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO = 5002,
    QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO = 5003,
    QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO = 5004,
    QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO = 5005,
    QEL_SM_MIN_BEND_RADIUS = 5006,
    QEL_SM_HOLE_STD_DRILL_SIZE = 5007,
    QEL_IM_MINIMUM_WALL_THICKNESS = 6001,
    QEL_IM_MAXIMUM_WALL_THICKNESS = 6002,
};

// Status and life status are carried by every rule but read by nothing; rules pass 0.
enum QELRuleStatus_e : int
{
    QEL_RULE_STATUS_NONE = 0,
};

enum QELRuleLifeStatus_e : int
{
    QEL_RULE_LIFE_STATUS_NONE = 0,
};

// The add-in orders its rule nodes by severity; rules pass 0 and take theirs from the catalogue.
enum QELRuleSeverity_e : int
{
    QEL_SEVERITY_NONE = 0,
    QEL_SEVERITY_HIGH = 1,
    QEL_SEVERITY_MEDIUM = 2,
    QEL_SEVERITY_LOW = 3,
};

// Process of the part being checked.
enum QELPartType_e : int
{
    QEL_PART_PRISMATIC = 0,
    QEL_PART_TURNED = 1,
    QEL_PART_SHEET_METAL = 2,
    QEL_PART_INJECTION_MOULDED = 3,
};
