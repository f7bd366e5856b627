; Pelvane's installer: a per-user install without administrator rights. Pelvane keeps its data
; (config\, log\, Skin\) beside Pelvane.exe, so it goes to a folder the user owns.
; Built by scripts/package.sh, which passes VERSION, VERSION_QUAD, STAGE (the files to ship) and
; OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define HELP_FILE "添加规则说明.txt"
!define README_FILE "使用说明.txt"

Name "Pelvane"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Pelvane"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=2052 "ProductName" "Pelvane"
VIAddVersionKey /LANG=2052 "CompanyName" "Pelvane"
VIAddVersionKey /LANG=2052 "FileDescription" "Pelvane 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (C) 2026 Pelvane"

!define MUI_ICON "${STAGE}\pelvane.ico"
!define MUI_UNICON "${STAGE}\pelvane.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pelvane.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Ends the Pelvane started from $INSTDIR, if it runs, the way its tray menu's "退出" does: the
; registered message "PelvaneQuit" (WM_CLOSE may only hide it in the tray). Its exit removes the
; tray icon and writes the autostart value again, so the Run value is deleted only afterwards.
; A copy that does not end in time is terminated.
!macro END_PELVANE un
Function ${un}EndPelvane
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $5 0
  loop:
    FindWindow $0 "PelvaneMainWindow" "" 0 $5
    StrCmp $0 0 done
    StrCpy $5 $0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2)'
    ; SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION
    System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r2) p .r3'
    StrCmp $3 0 loop
    System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $4 != "$INSTDIR\Pelvane.exe"
      System::Call 'kernel32::CloseHandle(p r3)'
      Goto loop
    ${EndIf}
    DetailPrint "正在退出 Pelvane..."
    System::Call 'user32::RegisterWindowMessageW(w "PelvaneQuit") i .r1'
    SendMessage $0 $1 0 0 /TIMEOUT=5000
    System::Call 'kernel32::WaitForSingleObject(p r3, i 20000) i .r1'
    ${If} $1 != 0
      System::Call 'kernel32::TerminateProcess(p r3, i 1)'
      System::Call 'kernel32::WaitForSingleObject(p r3, i 5000)'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r3)'
    StrCpy $5 0
    Goto loop
  done:
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro END_PELVANE ""
!insertmacro END_PELVANE "un."

Section "Pelvane"
  SetShellVarContext current
  ; An update over a running copy: its executable cannot be replaced while it runs.
  Call EndPelvane
  SetOutPath "$INSTDIR"
  File "${STAGE}\Pelvane\Pelvane.exe"
  File "${STAGE}\Pelvane\${HELP_FILE}"
  File "${STAGE}\Pelvane\${README_FILE}"
  SetOutPath "$INSTDIR\Skin"
  File "${STAGE}\Pelvane\Skin\*.png"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Pelvane"
  CreateShortcut "$SMPROGRAMS\Pelvane\Pelvane.lnk" "$INSTDIR\Pelvane.exe"
  CreateShortcut "$SMPROGRAMS\Pelvane\${HELP_FILE}.lnk" "$INSTDIR\${HELP_FILE}"
  CreateShortcut "$SMPROGRAMS\Pelvane\卸载 Pelvane.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Pelvane 广告拦截助手"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Pelvane"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Pelvane.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndPelvane
  DeleteRegValue HKCU "${RUN_KEY}" "Pelvane"

  Delete "$INSTDIR\Pelvane.exe"
  Delete "$INSTDIR\${HELP_FILE}"
  Delete "$INSTDIR\${README_FILE}"
  Delete "$INSTDIR\Skin\SkinMgr?.png"
  Delete "$INSTDIR\Skin\default.png"
  RMDir /r "$SMPROGRAMS\Pelvane"

  ; The rules and logs are the user's: kept unless the user says otherwise, and always kept by a
  ; silent uninstall.
  MessageBox MB_YESNO|MB_ICONQUESTION "是否同时删除你的规则、设置和日志（config 和 log 文件夹）？$\r$\n$\r$\n保留它们，以后重新安装时规则还在。" /SD IDNO IDNO keep
    RMDir /r "$INSTDIR\config"
    RMDir /r "$INSTDIR\log"
    Delete "$INSTDIR\Skin\Skin.ini"
  keep:
  RMDir "$INSTDIR\Skin"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; Last, so that its absence says the uninstall has finished.
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
