; Pelvane's installer: a per-user install without administrator rights. Pelvane keeps its data
; (config\, log\, Skin\) beside Pelvane.exe, so it goes to a folder the user owns.
; Built by scripts/package.sh, which passes VERSION (as shown), VERSION_QUAD, STAGE (the files to
; ship), OUTFILE, HOME_PAGE, FEEDBACK_PAGE and, to sign the uninstaller and the installer, SIGN (a
; command that signs the file named last in place).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define HELP_FILE "添加规则说明.txt"
!define README_FILE "使用说明.txt"
!define SHORTCUT "$SMPROGRAMS\Pelvane.lnk"
; Exit codes of a refused install.
!define EXIT_CODE_PAGE 3
!define EXIT_DOWNGRADE 4
!define EXIT_FOLDER 5

!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

Name "Pelvane"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Pelvane"
; An upgrade goes where the installed copy is, so its rules and settings stay with it.
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
; As Pelvane.exe's own manifest: Windows 11 runs the installer in code page 936 too.
ManifestAppendCustomString "/assembly/application/windowsSettings" '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">zh-CN</activeCodePage>'

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=2052 "ProductName" "Pelvane"
VIAddVersionKey /LANG=2052 "CompanyName" "Pelvane"
VIAddVersionKey /LANG=2052 "FileDescription" "Pelvane 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (C) 2026 Pelvane"

Var wasRunning

!define MUI_ICON "${STAGE}\pelvane.ico"
!define MUI_UNICON "${STAGE}\pelvane.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pelvane.exe"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; Pelvane keeps every name and rule in GBK: under another code page they would be garbled, so the
; installer stops before it writes anything, with the program's own advice.
Function CheckCodePage
  System::Call 'kernel32::GetACP() i .r0'
  ${If} $0 != 936
    MessageBox MB_OK|MB_ICONSTOP "Pelvane 需要简体中文（代码页 936）的系统环境，当前的代码页是 $0。$\r$\n$\r$\n请打开“控制面板 > 时钟和区域 > 区域 > 管理 > 更改系统区域设置”，把“当前系统区域设置”（非 Unicode 程序的语言）设为“中文(简体，中国)”，并取消勾选“Beta 版: 使用 Unicode UTF-8 提供全球语言支持”，然后重新启动电脑。$\r$\n$\r$\nPelvane needs the Chinese (Simplified) code page 936; this system uses code page $0.$\r$\n$\r$\nOpen Control Panel > Clock and Region > Region > Administrative > Change system locale, set the language for non-Unicode programs to Chinese (Simplified, China), clear $\"Beta: Use Unicode UTF-8 for worldwide language support$\", and restart the computer." /SD IDOK
    SetErrorLevel ${EXIT_CODE_PAGE}
    Quit
  ${EndIf}
FunctionEnd

; A newer installed version is replaced by an older one only when the user says so; a silent
; install refuses.
Function CheckDowngrade
  ReadRegStr $0 HKCU "${UNINST_KEY}" "PelvaneVersion"
  ${If} $0 == ""
    ReadRegStr $0 HKCU "${UNINST_KEY}" "DisplayVersion"
  ${EndIf}
  ${If} $0 == ""
    Return
  ${EndIf}
  ${VersionCompare} "$0" "${VERSION_QUAD}" $1
  ${If} $1 == 1
    MessageBox MB_YESNO|MB_ICONQUESTION "已安装的 Pelvane $0 比这个安装程序的版本 ${VERSION} 新。$\r$\n$\r$\n要换成这个较旧的版本吗？你的规则和设置会保留。" /SD IDNO IDYES downgrade
    SetErrorLevel ${EXIT_DOWNGRADE}
    Quit
    downgrade:
  ${EndIf}
FunctionEnd

Function .onInit
  Call CheckCodePage
  Call CheckDowngrade
FunctionEnd

; Why $INSTDIR cannot hold Pelvane, in $0, or "": Pelvane names its files in code page 936 and
; keeps its rules beside itself, so the path must be one GBK can spell and the folder one the user
; can write to.
Function InstallFolderProblem
  Push $1
  Push $2
  Push $3
  ; WC_NO_BEST_FIT_CHARS: a character without its own GBK code counts as missing.
  System::Call 'kernel32::WideCharToMultiByte(i 936, i 0x400, w "$INSTDIR", i -1, m .r3, i ${NSIS_MAX_STRLEN}, p 0, *i .r2) i .r1'
  ${If} $1 == 0
  ${OrIf} $2 != 0
    StrCpy $0 "这个路径里有简体中文系统（代码页 936）不能表示的字符，Pelvane 无法在其中保存规则：$\r$\n$INSTDIR$\r$\n$\r$\n请选择只含中文、英文字母和数字的路径。"
    Goto done
  ${EndIf}
  StrCpy $2 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $2 1
    ClearErrors
    CreateDirectory "$INSTDIR"
  ${EndIf}
  ClearErrors
  FileOpen $1 "$INSTDIR\pelvane-setup.tmp" w
  ${If} ${Errors}
    StrCpy $0 "不能写入这个文件夹，Pelvane 需要在它旁边保存规则和设置：$\r$\n$INSTDIR$\r$\n$\r$\n请选择一个你可以写入的文件夹，例如 $LOCALAPPDATA\Pelvane。"
  ${Else}
    FileClose $1
    Delete "$INSTDIR\pelvane-setup.tmp"
    StrCpy $0 ""
  ${EndIf}
  ${If} $2 == 1
    RMDir "$INSTDIR"
  ${EndIf}
  done:
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

Function LeaveDirectoryPage
  Call InstallFolderProblem
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
    Abort
  ${EndIf}
FunctionEnd

; Ends the Pelvane running from the folder $0, if one does, the way its tray menu's "退出" does:
; the registered message "PelvaneQuit" (WM_CLOSE may only hide it in the tray). Its exit removes
; the tray icon and writes the autostart value again, so the Run value is deleted only afterwards.
; A copy that does not end in time is terminated. Sets $wasRunning to 1 when it ended one.
!macro END_PELVANE un
Function ${un}EndPelvaneIn
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $5 0
  loop:
    FindWindow $6 "PelvaneMainWindow" "" 0 $5
    StrCmp $6 0 done
    StrCpy $5 $6
    System::Call 'user32::GetWindowThreadProcessId(p r6, *i .r2)'
    ; SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION
    System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r2) p .r3'
    StrCmp $3 0 loop
    System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN}) i .r1'
    ; StrCmp compares without regard to case, as Windows compares paths.
    ${If} $4 != "$0\Pelvane.exe"
      System::Call 'kernel32::CloseHandle(p r3)'
      Goto loop
    ${EndIf}
    DetailPrint "正在退出 Pelvane..."
    StrCpy $wasRunning 1
    System::Call 'user32::RegisterWindowMessageW(w "PelvaneQuit") i .r1'
    SendMessage $6 $1 0 0 /TIMEOUT=5000
    System::Call 'kernel32::WaitForSingleObject(p r3, i 20000) i .r1'
    ${If} $1 != 0
      System::Call 'kernel32::TerminateProcess(p r3, i 1)'
      System::Call 'kernel32::WaitForSingleObject(p r3, i 5000)'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r3)'
    StrCpy $5 0
    Goto loop
  done:
  Pop $6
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
  ${If} ${Silent}
    Call InstallFolderProblem
    ${If} $0 != ""
      DetailPrint "$0"
      SetErrorLevel ${EXIT_FOLDER}
      Quit
    ${EndIf}
  ${EndIf}
  ; An update over a running copy: its executable cannot be replaced while it runs. The copy of
  ; the earlier install ends too, should the user have chosen another folder.
  StrCpy $wasRunning 0
  Push "$INSTDIR"
  Call EndPelvaneIn
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != "$INSTDIR"
    Push $0
    Call EndPelvaneIn
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${STAGE}\Pelvane\Pelvane.exe"
  File "${STAGE}\Pelvane\${HELP_FILE}"
  File "${STAGE}\Pelvane\${README_FILE}"
  SetOutPath "$INSTDIR\Skin"
  File "${STAGE}\Pelvane\Skin\*.png"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; One entry at the top of the Start menu; the help text opens from the rule editors and the
  ; uninstaller from Settings' list of apps. Earlier versions made a folder.
  RMDir /r "$SMPROGRAMS\Pelvane"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\Pelvane.exe"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Pelvane 广告拦截助手"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "PelvaneVersion" "${VERSION_QUAD}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "Pelvane"
  WriteRegStr HKCU "${UNINST_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr HKCU "${UNINST_KEY}" "HelpLink" "${FEEDBACK_PAGE}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Pelvane.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0

  ; A silent update is how updaters run: the copy it ended comes back, in the tray as at log-on.
  ${If} ${Silent}
  ${AndIf} $wasRunning == 1
    Exec '"$INSTDIR\Pelvane.exe" /S'
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Push "$INSTDIR"
  Call un.EndPelvaneIn
  DeleteRegValue HKCU "${RUN_KEY}" "Pelvane"
  DeleteRegValue HKCU "${APPROVED_KEY}" "Pelvane"

  Delete "$INSTDIR\Pelvane.exe"
  Delete "$INSTDIR\${HELP_FILE}"
  Delete "$INSTDIR\${README_FILE}"
  Delete "$INSTDIR\Skin\SkinMgr?.png"
  Delete "$INSTDIR\Skin\default.png"
  Delete "${SHORTCUT}"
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
