// What the lists of a data file may hold, with why, in one place; and, at the end, what data
// may leave behind it (the lines it tells, the scripts it keeps) and the rates of what it does
// outside the program. What each engine binding data calls may do is bounded beside its reason
// in the allow-list (platform/luaplus/data_allowed.cpp). Each bound stops a cost (the
// memory a row takes once read, the time it adds to every frame or every text), never real
// content: a list past its bound keeps the rows within it and tells in one line how many were
// left out (core/script_rows.h). A table whose length lies (2^29 rows that are not there) costs
// only the rows it has, whatever the bound. README's "Limits for content makers" matches this.
#pragma once

namespace limits {

// Entries the walks of one data file's lists may look at, in all: a list walked again for
// each row of another (one table of a million entries shared by a million rows) would take
// hours; real content looks at each entry once or twice.
constexpr long long kScannedEntries = 1 << 24;

// A row that is a small record (a line, a word, a table row, a waypoint): a million of them
// read in about a second and hold some tens of MB. The bound of every list not named below.
constexpr long long kRows = 1 << 20;

// Text.
// Faces of one language in fonts/fonts.lua: each opens a font file and makes a glyph texture.
constexpr long long kFonts = 256;
// Glyphs of a bitmap font: one per 16-bit character code.
constexpr long long kGlyphs = 1 << 16;
// Words of the word filter (scripts/swear.lua), its entries and their From lists together:
// every text a player types is searched for every word, about 0.1 s for a name at the bound.
constexpr long long kFilterWords = 1 << 20;
// Lines of the credits (scripts/credits.lua), a position without a line counting as an
// empty line: a string each, fifteen or seventeen on screen at a time.
constexpr long long kCreditLines = 1 << 20;

// Sound banks and music segments (sounds/, a room's bank and map): each row names a sample, and
// a room's map looks each of its loops up in the bank by name.
constexpr long long kSounds = 1 << 14;

// Screens and their pieces.
// Sprites of a sprite set: each an object whose image loads at start or on first use.
constexpr long long kSprites = 1 << 16;
// Skins of ui/skins.skin: each holds nine sprites.
constexpr long long kSkins = 1 << 16;
// Widgets of one .ui file in all, and how deep they nest: each is an object updated and drawn
// every frame; the depth is the reader's recursion. The children of one widget share the bound.
constexpr int kWidgets = 200000;
constexpr int kWidgetDepth = 64;
constexpr long long kChildren = kWidgets;
// Options of a drop-down, nodes of a graph, points of a poly-line: drawn every frame.
constexpr long long kWidgetPoints = 1 << 16;
// Popup animations (infos/popup_anim.lua): names a list and steps of one animation; each step
// is a mover made when the popup shows.
constexpr long long kAnimationNames = 4096;
constexpr long long kAnimationSteps = 4096;
// Pages of the boot splash (distro/distro.lua): each holds the start for up to 90 s.
constexpr long long kBootPages = 16;

// Scenes.
// Elements of a background scene, layers of a room (its things), drifting elements and
// decorations of a card table: each is an object updated and drawn every frame.
constexpr long long kSceneElements = 1 << 16;
constexpr long long kRoomLayers = 1 << 16;
constexpr long long kDriftingElements = 1 << 16;
// A card table's board (a TableTop file): cells a side, layers, and tiles on all layers. Every
// layer holds a grid of the board's cells, and every tile is an object updated and drawn every
// frame; unlike a list, a board past one of them is refused whole (logged, the board left
// empty): a board cut short would deal a different game.
constexpr long long kBoardSide = 256;
constexpr long long kBoardLayers = 64;
constexpr long long kBoardTiles = 1024;
// Waypoints of a layout, points of a spawn layout: the path finder walks them.
constexpr long long kWaypoints = 1 << 16;
// Bones of a biped, animations and layers of a character, actors of a cutscene, groups of a
// particle system, forces of a particle group or soft body: each is updated every frame for
// every copy of the object on screen.
constexpr long long kBones = 256;
constexpr long long kCharacterAnimations = 256;
constexpr long long kCharacterLayers = 64;
constexpr long long kActors = 128;
constexpr long long kParticleGroups = 256;
constexpr long long kForces = 64;
// Keys of a bone or actor track, frames of a character layer: each is a few numbers, searched
// every frame.
constexpr long long kTrackKeys = 8192;
constexpr long long kLayerFrames = 4096;

// Particles of one effect file, its groups together (each group's MaxC counts). Groups multiply:
// 256 groups of 100,000 would be 25.6 million slots, 1.3 GB for every copy of the effect on
// screen. A slot is made when a particle first needs it and takes about 50 bytes; every slot
// made is aged each frame for every copy (about 0.6 ms for 100,000). The game's effects use 30
// to 240 a file, the particle editor makes at most 2,000 a group. One group alone has the
// same bound.
constexpr long long kParticleSlots = 100000;

// The game's levels: the rows of a level file (differences, jigsaw pieces, counterfeit rounds)
// are read, and a picture loaded for each, when the level starts.
constexpr long long kLevelRows = 2048;
// Entries of the more-games list: each a button on one popup.
constexpr long long kMoreGames = 64;

// A row read into a record of many keys (a story page, a dialog scene, a row of an infos/
// table, a level or an article of the game, a path or waypoint of a background scene): twenty
// or thirty keys are read for each, at about a quarter of a microsecond a key, and a record
// holds some hundred bytes: 262,144 rows read in two or three seconds and hold tens of MB (a
// million took ten seconds or more).
constexpr long long kRecords = 1 << 18;

// Lists inside lists, in all: where a reader's bounds multiply (rows of rows of rows), one file
// is bounded in all at what a few seconds of reading and some tens of MB hold, far above real
// content.
// Frames of one character file, its animations' layers' frames together (256 x 64 x 4096
// would be 67 million, minutes of reading and gigabytes); a real character has a few thousand.
constexpr long long kCharacterFrames = 1 << 18;
// Options of the drop-downs, nodes of the graphs and points of the poly-lines of one .ui file
// together: each file may hold 200,000 widgets and each list 65,536 entries, one list shared
// by all of them thirteen billion; an option is a laid-out text of some hundred bytes. A file
// past this is refused, as one of too many widgets is.
constexpr long long kWidgetPointsInAll = 1 << 18;
// Records and entries the numbered ranges (FromIdx..ToIdx) of one hidden-object table make in
// all: each row may make a thousand, 262,144 rows a quarter of a billion; a real table makes
// hundreds.
constexpr long long kNumberedCopies = 1 << 16;

// Lines that data tells itself (script::LineFold): a reader's own lines (a sprite missing, a
// duplicate sprite) and a script's print, LOG, _ALERT and the errors it caught, folded by their
// origin (the file, or where the script came from) for the program's whole run.
// Distinct lines one origin tells, and their bytes (each counts whole, up to the log's 16 KB of
// a message): far more than a real file names (the demo data's files tell none; a broken sprite
// set names each sprite missing); past them lines are only counted. One line printed 423,574
// times filled the log's 32 MB; a chain of delayed scripts printing 200 lines a run, each run a
// new fold, filled it in three minutes.
constexpr long long kToldLines = 500;
constexpr long long kToldBytes = 64 * 1024;
// Origins whose lines are remembered; past them the lines of later origins fold together, under
// one origin's bounds. 256 origins at their bounds are 16 MB of log, half the log file's 32 MB
// (its engine lines keep room), and about 30 MB of memory.
constexpr long long kFoldOrigins = 256;

// The line of scripts kept for a later frame (console::KeptLine): the delayed scripts
// (gameflow::GameFlowManager::DelayScript) and the data's kept scripts that may not run at once.
// The data's (the Lua "DelayScript", a mover's end ...) and those the engine queues itself are
// bounded apart, so data that fills its share never keeps the game's own out.
// Scripts waiting in the line, of each: each keeps its text until it runs. The game keeps a
// handful waiting (a map's seven chimes, a summary's four, a cutscene's end scripts); a script
// that queued 10,000 copies of itself a run grew the queue 10 MB a frame, past 3 GB.
constexpr long long kKeptScripts = 1024;
// Their text in all, of each: 1,024 scripts of a kilobyte (a delayed script is a line or two).
constexpr long long kKeptScriptBytes = 1 << 20;
// Due scripts run in one frame, of each: more than the game ever has due at once, so its own run
// when due; a queue of 1,024 due scripts drains in 64 frames, about a second, while the frame
// keeps its rate (one a frame, 100,000 due at once held every later one for about an hour).
constexpr long long kKeptScriptsPerFrame = 16;
// Sound names the audio remembers so that each is told once (a sound no event of the catalogue
// names, an event no bank has, a file that did not load), of each kind, for as long as the audio
// runs: data names them (19,200 names of 256 bytes kept 10 MB); the game's data names none.
// Past them a name is not kept, and that is told once.
constexpr long long kUnlistedSounds = 1024;
constexpr long long kUnlistedSoundBytes = 64 * 1024;
// What data may do outside the program, each at a rate.
// Screenshots asked by data (a key binding, a screen's script): one a second of the game's
// clock, and kDataScreenshots a run of the program: a picture is some MB on disk, so that no
// script fills the disk.
constexpr double kDataScreenshotSeconds = 1.0;
constexpr int kDataScreenshots = 200;
// Pages of the more-games list opened in the browser: each starts a program, one at a time
// (none still running) and a second apart.
constexpr double kPageSeconds = 1.0;

}  // namespace limits
