# Sourced by the scripts: a display (the current one, or a private Xvfb), and a Wine prefix set up
# the way the program and its tests expect.
: "${PELVANE_WINEPREFIX:=$HOME/.pelvane-wine}"
export PELVANE_WINEPREFIX
export WINEPREFIX="$PELVANE_WINEPREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="

# PELVANE_XVFB_DISPLAY picks the display number; by default the first free one of 91 to 98.
pelvane_start_xvfb() {
  local n
  for n in ${PELVANE_XVFB_DISPLAY:-91 92 93 94 95 96 97 98}; do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      PELVANE_XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
      return 0
    fi
  done
  echo "no free X display number" >&2
  return 1
}

pelvane_ensure_display() {
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    pelvane_start_xvfb
  fi
}

pelvane_wine() { LC_ALL=zh_CN.UTF-8 wine "$@"; }

pelvane_ensure_prefix() {
  if [ ! -f "$WINEPREFIX/.pelvane-ready" ]; then
    rm -rf "$WINEPREFIX"
    LC_ALL=zh_CN.UTF-8 wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    local reg="$WINEPREFIX/pelvane.reg"
    {
      printf 'REGEDIT4\r\n\r\n'
      # Without a window manager every hide of a top-level window stalls two seconds.
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
      # GDI+ needs a CJK font under the names the program asks for.
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      for f in "宋体" "微软雅黑" "新宋体" "黑体" "SimSun" "Microsoft YaHei" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$f"
      done
    } | iconv -f UTF-8 -t GBK > "$reg"
    LC_ALL=zh_CN.UTF-8 wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.pelvane-ready"
  fi
}

# A persistent server, warmed up with one program: the first Wine program of a server session starts
# Wine's services, which would otherwise inherit CTest's output pipe and hold it open.
pelvane_start_wineserver() {
  wineserver -p
  LC_ALL=zh_CN.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
pelvane_stop_wineserver() { wineserver -k 2>/dev/null || true; }
