// Values of StoreError(). Callers mostly test for 0; the distinct codes help tests and logs.
#pragma once

inline constexpr int kStoreOk = 0;
inline constexpr int kStoreNoTable = -67;    // no current table
inline constexpr int kStoreCannotOpen = -1;  // missing, unreadable, a folder, ...
inline constexpr int kStoreDamaged = -2;     // foreign or damaged content
inline constexpr int kStoreWrongPassword = -3;
inline constexpr int kStoreAlreadyOpen = -4;
inline constexpr int kStoreNotOpen = -5;      // SelectTable of a path that is not open
inline constexpr int kStoreNoRecord = -6;     // no such record, or the table is empty
inline constexpr int kStoreBadField = -7;     // field number out of range
inline constexpr int kStoreWrongKind = -8;    // value or read of the wrong kind for the field
inline constexpr int kStoreBadArgument = -9;  // too many values, invalid field specs
inline constexpr int kStoreRefusedPassword = -10;
inline constexpr int kStoreIoError = -11;
inline constexpr int kStoreNotDamaged = -12;  // SetDamagedTableAside of a table that opens
