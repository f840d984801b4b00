// Editor routines of the host's ADS interface: system variables, running
// commands and the menu bar.
//
// Not thread-safe: everything runs on the host's command thread.
#ifndef ARX_ACEDADS_H_
#define ARX_ACEDADS_H_

#include "acutads.h"
#include "adesk.h"
#include "adscodes.h"
#include "adsdef.h"

// Reads a system variable into result: restype becomes the variable's type
// (RTSHORT, RTLONG, RTREAL, RTSTR or RT3DPOINT) and resval its value; a
// string is a new copy that acutRelRb frees with the buffer (whatever
// result held before is overwritten, as on the target). Names are
// case-insensitive and may start with one underscore ("_VERNUM").
// Returns RTNORM, or RTERROR for an unknown name or a null argument.
int acedGetVar(const ACHAR* name, struct resbuf* result);

// Sets a system variable from value. Returns RTNORM; RTERROR for an unknown
// name, a null argument, a read-only variable or a value outside the
// variable's range; RTREJ for a value of the wrong type. A real variable
// also takes RTSHORT and RTLONG values, a 16-bit one an RTLONG in range, a
// point one an RTPOINT (z = 0).
int acedSetVar(const ACHAR* name, const struct resbuf* value);

// Runs host commands from (type, value) pairs ended by RTNONE (or 0), as
// typed on the command line: the first word names a command, the words
// after it answer its prompts in order, and words left over when a command
// ends start the next one. RTSTR takes a const ACHAR*, RTSHORT and RTLONG an
// int, RTREAL/RTANG/RTORINT a double, RTPOINT/RT3DPOINT an ads_point; an
// empty RTSTR is Enter. When the words run out while a command still asks,
// the user answers on the command line. Returns RTNORM when every command
// ran, RTERROR for an unknown command, a failing one or a bad argument type,
// RTCAN when a command was cancelled.
int acedCommand(int rtype, ...);

// The same with the words in a result-buffer chain.
int acedCmd(const struct resbuf* rbp);

// Changes the menu bar: "P<n>=+<group>.<menu>" inserts the pull-down menu
// <menu> (its section name such as "pop1", or its alias) of the loaded menu
// group <group> at position n (1-based; past the end appends; a menu
// already on the bar stays where it is), "P<n>=-" removes the menu at
// position n. Names are case-insensitive. Returns RTNORM, or RTERROR for a
// malformed request, an unknown group or menu, or a bad position.
int acedMenuCmd(const ACHAR* request);

// Keyword input. acedInitGet sets the keywords (blank-separated, e.g.
// L"Mesh Faces Lines") and flags for the next acedGetKword only; flag 1
// (RSG_NONULL) refuses empty input. Returns RTNORM (RTERROR for a keyword
// list longer than 511 characters).
int acedInitGet(int val, const ACHAR* kwl);
// Asks for a keyword with the target's matching (the whole keyword, its
// capital letters or any longer abbreviation that names one keyword only, any
// case, optional leading "_"); an invalid or ambiguous answer prints
// "Invalid option keyword." and asks again. The full
// keyword goes into result, which must hold the longest keyword of the
// list and its terminator (nothing more is written). Returns RTNORM, RTNONE for empty input (when
// allowed), RTCAN at end of input, RTERROR when acedInitGet set no keywords.
int acedGetKword(const ACHAR* prompt, ACHAR* result);
// Asks for a text: with cronly 0 the answer ends at its first blank (as a
// space ends the target's input), else the whole line counts. result must
// hold 133 characters: answers are cut at 132, as on the target. Returns RTNORM, or RTCAN at
// end of input.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);

#define RSG_NONULL 1

// Entity picking and selection sets, typed as the stand-in's command line
// has no mouse. An answer names entities by a point "x,y[,z]" (the nearest
// point, line or 3D face of the drawing), by a handle in hex ("2A"), or,
// at a selection prompt, "All"; an empty answer ends a selection.
//
// Asks for one entity (prompt null: "Select object: "). RTNORM with its
// name and the pick point (the typed point, or for a handle the entity's
// first point); RTERROR when the answer names nothing; RTCAN at end of
// input.
int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres);
// Makes a selection set of the working drawing's model and paper space.
// str: "A" or "X" (everything), ":$" (ask with the prompts in pt1, a
// const ACHAR* [2]: select and remove prompt), or null (ask with
// "Select objects: "). filter: null, or a chain of group 0 (entity type
// names such as "POINT", comma-separated, * and ? wildcards, any case) and
// group 8 (layer names, the same) entries; other groups give RTERROR.
// RTNORM with a set that must be freed with acedSSFree; RTERROR when
// nothing was selected; RTCAN at end of input.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const struct resbuf* filter,
              ads_name ss);
int acedSSFree(const ads_name sname);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);

// Declared only when the Windows headers came first, as on the target.
#ifdef _WINDOWS_
// The host's main window, owner of every message box and parent of the
// modules' dialogs. A fixed non-null handle for the life of the process;
// CWnd::FromHandle accepts it.
HWND adsw_acadMainWnd();
#endif

#endif  // ARX_ACEDADS_H_
