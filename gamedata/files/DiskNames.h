// How this system's disk keeps names.
#pragma once

#ifdef _WIN32
// Windows keeps names in UTF-16: what a folder lists is the text itself, never
// another charset's bytes read wrongly by an extraction tool and stored again.
constexpr bool DiskNamesMayBeMojibake = false;
// The separator of native paths and of the launcher's items.
constexpr char NativeSeparator = '\\';
#else
// A Linux disk keeps whatever bytes extraction wrote, in any of the forms NameForms knows.
constexpr bool DiskNamesMayBeMojibake = true;
constexpr char NativeSeparator = '/';
#endif
