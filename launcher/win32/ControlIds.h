// The launcher's control and menu identifiers. They are fixed so that a test
// driving the real windows finds each control with GetDlgItem; 1 and 2 stay
// free for the IDOK and IDCANCEL the dialog manager sends for Enter and Escape.
#pragma once

enum Form1Control : int {
  kLabel1 = 101,
  kTxtPath = 102,
  kCmdBrowse = 103,
  kLabel2 = 104,
  kList1 = 105,
  kFrame1 = 106,
  kCheck1 = 107,
  kCheck2 = 108,
  kCheck3 = 109,
  kFrame2 = 110,
  kOption1 = 111,
  kOption2 = 112,
  kChkGameLook = 113,
  kTxtFilter = 114,
};

enum Form1Menu : int {
  kMnuDefault = 201,
  kMnuBlank = 202,
  kMnuFileExit = 203,
  kMnuHelp = 204,
};

enum Form2Control : int {
  kText1 = 301,
  kCommand1 = 302,
};
