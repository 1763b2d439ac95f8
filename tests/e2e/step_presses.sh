# The developer's single AI step key (Ctrl+comma, bound in developer mode) as steps of the input
# injector's script: hold Ctrl, press comma COUNT times, let Ctrl go. Every press is handed
# out at once, so one frame takes them all.
#   presses COUNT
presses() {
  local _
  echo "0 key down Left Ctrl"
  for _ in $(seq "$1"); do
    echo "0 key down ,"
    echo "0 key up ,"
  done
  echo "2 key up Left Ctrl"
}
