# The layers of src/, for the checks that hold them (include_check.sh,
# link_check.sh; sourced, not run). A folder builds on the folders of its
# entry, itself included; its windows (ui/) build on its logic and on the
# logic and windows of those folders. A new folder needs its entry here.
# shellcheck disable=SC2034
declare -A layers=(
  [platform]="platform"
  [moon]="platform moon"
  [database]="platform database"
  [widgets]="platform database widgets"
  [organizer]="platform moon database widgets organizer"
  [school]="platform moon database widgets school"
  [mainwindow]="platform moon database widgets organizer school mainwindow"
)

# Whether the layer `user` ("folder" for a folder's logic, "folder/ui" for
# its windows) may use the layer `used`: its folder is one the first builds
# on, and logic never uses windows. When not, says why in `why` and fails.
mayuse() {
  local user=$1 used=$2
  local userfolder=${user%/ui} usedfolder=${used%/ui}
  why=
  case " ${layers[$userfolder]:-} " in
    *" $usedfolder "*) ;;
    *)
      why="lies above or beside $userfolder/"
      return 1
      ;;
  esac
  if [ "$user" = "$userfolder" ] && [ "$used" != "$usedfolder" ]; then
    why="belongs to the windows ($used/), and logic never uses windows"
    return 1
  fi
  return 0
}
