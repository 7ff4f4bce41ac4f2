#!/bin/sh
# Stand-in of the delivery program for the manager's tests. It works in
# $Q5TAV_FOLDER: records its arguments and folder, keeps stepmail_locked fresh
# (line 2 the user named in fake_user, else the login name), appends every new
# request of stepmail_appmsg to fake_requests, and ends on "mod exit request.",
# on SIGTERM, or when the folder is gone. While fake_hang exists it stops
# refreshing the lock file.
dir="$Q5TAV_FOLDER"
[ -d "$dir" ] || exit 1
printf '%s\n' "$*" > "$dir/fake_args"
pwd > "$dir/fake_cwd"
user=$(cat "$dir/fake_user" 2>/dev/null || id -un)
# A request written before the start is not for this run.
last=$(sed -n 3p "$dir/stepmail_appmsg" 2>/dev/null | tr -d '\r')
while [ -d "$dir" ]; do
    if [ ! -f "$dir/fake_hang" ]; then
        printf '%s\r\n%s\r\n%s\r\n' "$(date '+%Y/%m/%d %H:%M:%S')" "$user" \
            "{00000000-0000-0000-0000-000000000000}" > "$dir/.fake_lock" && mv -f "$dir/.fake_lock" "$dir/stepmail_locked"
    fi
    if [ -f "$dir/stepmail_appmsg" ]; then
        guid=$(sed -n 3p "$dir/stepmail_appmsg" | tr -d '\r')
        if [ -n "$guid" ] && [ "$guid" != "$last" ]; then
            last="$guid"
            request=$(sed -n 4p "$dir/stepmail_appmsg" | tr -d '\r')
            printf '%s\n' "$request" >> "$dir/fake_requests"
            if [ "$request" = "mod exit request." ]; then
                rm -f "$dir/stepmail_locked"
                exit 0
            fi
        fi
    fi
    sleep 0.1
done
