#pragma once
// Form texts: every form can be reworded, recoloured, moved and given other
// pictures from one section of an ini file ("system.ini") without a new
// build. A key is a component's name followed by a property word
// ("BtnParamOK.Caption", "Application.Title"); its value is applied to the
// component when the word fits the component's kind.
//
// Words, in the order they are applied:
//   .Left .Top .Width .Height   every control
//   .Color .FontCharset .FontColor   the coloured kinds: forms, labels,
//                               edits, mask edits, memos, check boxes, radio
//                               buttons, list boxes, combo boxes, group boxes,
//                               radio groups, panels, list views, status bars,
//                               tool bars
//   .Visible .Enabled           menu items and controls
//   .TabVisible                 tab sheets
//   .Checked                    menu items, check boxes, radio buttons
//   .Title                      the application
//   .Caption                    menu items, forms, labels, buttons, speed
//                               buttons, radio buttons, check boxes, group
//                               boxes, radio groups, panels, tab sheets
//   .Captions                   items of list boxes, combo boxes and radio
//                               groups; column captions of list views; panel
//                               texts of status bars not in simple mode
//   .ItemIndex                  list boxes, combo boxes, radio groups
//   .Hint                       menu items and controls
//   .Text                       edits and mask edits; the simple text of a
//                               status bar in simple mode
//   .Icon                       the application and forms
//   .Picture                    images
//   .Pictures                   image lists
//
// Values: numbers are read like C's atoi (leading blanks skipped, an optional
// sign, digits up to the first other character; "abc" is 0), clamped to the
// int range. Colours are Windows colour values in decimal: 0x00BBGGRR, or a
// system colour (high byte 0x80 or 0xFF, the system colour index in the low
// byte) taken from the application's palette. A boolean is true exactly when
// the value is "true" in any letter case. A charset is a name of the Windows
// charset table ("GREEK" = 161, any letter case) or a number. Lists
// (Captions, Pictures) are split at commas and empty pieces count. An absent
// or empty value, or a word that does not fit the kind, changes nothing.
//
// Pictures, icons and image-list bitmaps are files of that name in the
// picture folder, read with Qt's image readers (whatever formats the
// installed plugins give). One that cannot be read is skipped: the old
// picture stays, a note says so, and the walk goes on, so a missing picture
// never stops start-up.
#include <string>
#include <vector>

class QObject;
class TApplication;

// Applies the section to root and then, depth first in the order of
// creation, to every component it holds (controls, menu items, popup menus,
// image lists, whatever lies beneath them). The picture folder may end in
// '/' or '\' or not. An ini file that cannot be read changes nothing. Notes
// (a picture not loaded, a value that is no colour) are appended to notes
// when it is not null. Raises nothing of its own.
void LoadFormTexts(QObject* root, const std::string& iniPath, const std::string& section,
                   const std::string& pictureFolder, std::vector<std::string>* notes = nullptr);

// The same walk started at the application object, whose keys begin with
// "Application" (".Title", ".Icon"), then through every form the application
// owns: the top-level forms made without an owner.
void LoadFormTexts(TApplication& application, const std::string& iniPath,
                   const std::string& section, const std::string& pictureFolder,
                   std::vector<std::string>* notes = nullptr);
