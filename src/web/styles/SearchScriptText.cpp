// The text of the two search scripts (Perl, core modules and CGI.pm only), as the
// generator fills it in. Between "#{PUBLIC}" and "#{/PUBLIC}" stands what only the
// public script has, between "#{MEMBER}" and "#{/MEMBER}" what only the member script
// has; {{NAME}} marks the values the generator puts in. Every Japanese text stands in a
// double-quoted Perl string: the generator writes it as \xHH escapes of its CP932
// bytes, so the file itself is ASCII apart from the version comment of line 3, which
// stands in CP932 (【 Version… 】).
//
// What the script trusts: nothing of the request. soft, member, p, s, m and the bounds
// are checked against fixed forms; the list id is decoded from CP932 and must be one
// plain name; files are opened with three-argument open only; no pattern is built from
// a parameter; every request value written back into a page goes through esc(), every
// one in a link or header through enc() (percent-encoding), so no value adds a header
// line. The member login compares a PBKDF2-HMAC-SHA256 hash; login tokens are random
// and live in one store file beside the member data with their salt and expiry.
#include "web/styles/SearchScriptText.h"

namespace SearchScriptText {

// Holds one Perl CGI program as a raw string that turns the data files of a list into a
// searchable, sortable, paged HTML page. The request values are normalised first and the links
// built from them, then the member login runs, and COpenFile reads the settings before the header,
// table and footer go out. The subs share file-level variables, so the order of calls matters:
// COpenFile fills the field indexes that mkBox and DOpenFile test, and DOpenFile sets the row and
// page counts that PageGuide and mkList use. C++ leaves the Perl backslashes as they are and ends
// the text at the closing PERL delimiter.
const char* const kTemplate = R"PERL(#!/usr/bin/perl
#
#  {{VERSION}}
#

use CGI qw/:standard -noxhtml/;

use strict;

my $CDataBox = "{{CDATA}}";
my $BDataBox = "{{BDATA}}";
my $MemCDataBox = "{{MEMCDATA}}";
my $MemBDataBox = "{{MEMBDATA}}";
my $CommonDat = "_common.dat";
my $RecodeDat = "_recode.dat";
my $HeaderDat = "_header.dat";
my $FooterDat = "_footer.dat";
my $my_self = "list.cgi";
#{PUBLIC}
my $chkFname = "chkNewCGI";
#{/PUBLIC}
my $user_id = "{{USER_ID}}";
my $user_pw = "{{USER_PW}}";
my $name = "dazevez_ez";
my $TokenFile = "{{TOKENS}}";
my $TokenLock = "{{TOKENS}}.lock";
my @tintai = ("1R", "1K", "1DK", "1LK", "1LDK", "1SLDK",
    map { my $n = $_; map { $n . $_ } ("K", "DK", "LK", "LDK", "SLDK") } (2 .. 7));
my @baibai = ("", "R", "K", "SK", "DK", "LK", "SDK", "SLK", "LDK", "SLDK");

binmode STDOUT;

my $soft = Param('soft');
$soft = '2' unless $soft eq '1';
my $member = Param('member');
$member = '0' unless $member eq '0' || $member eq '1';
my $id = Param('i');
my $price1 = Bound(Param('price1'));
my $price2 = Bound(Param('price2'));
my $space1 = Bound(Param('space1'));
my $space2 = Bound(Param('space2'));
my $area1 = Bound(Param('area1'));
my $area2 = Bound(Param('area2'));
my $kind = Param('kind');
my $page = Param('p');
$page = '' unless $page =~ /^\d{1,9}$/;
my $sort = Param('s');
$sort = '' unless $sort =~ /^\d{1,4}$/;
my $mode = Param('m');
$mode = '' unless $mode =~ /^\d{1,4}$/;

my $head_open = 1;
my ($pricename, $typename, $title) = ('', '', '');
my $viewcount = 1000;
my (@arrprice, @arrspace, @arrarea, @arrkind, @arrrough, @heads, @rows, @keys);
my $recode;
my ($plo, $phi) = (0, 0);
my ($total, $pages) = (0, 0);
my $imgspan = 0;

print "Content-type:text/html\n";

my $strget = MakeGet();
$page = 1 if $page eq '';
if ($mode eq '' || $mode eq '0') {
    $mode = '1';
} elsif ($mode eq '1') {
    $mode = '0';
}
my $strgets = MakeGet();

#{PUBLIC}
if ($member eq '1') {
    my $marker = ($soft eq '1' ? './cdata/' : './bdata/') . $chkFname;
    if (-e $marker) {
        print 'Location: ' . ($soft eq '1' ? './cdata/kaiin/list.cgi?' : './bdata/kaiin/list.cgi?') . $strgets . "\n\n";
        exit;
    }
    CookieLogin();
}
#{/PUBLIC}
#{MEMBER}
CookieLogin();
#{/MEMBER}

my $fileid = FileId($id);
ErrProcess() if $fileid eq '';
my $box = $soft eq '1' ? ($member eq '1' ? $MemCDataBox : $CDataBox) : ($member eq '1' ? $MemBDataBox : $BDataBox);

COpenFile();
ROpenFile($HeaderDat);
DOpenFile();
PageGuide();
ROpenFile($FooterDat);
exit;

# ---- request values ----

sub Param {
    my $v = scalar(param($_[0]));
    return defined $v ? $v : '';
}

sub Bound {
    my $v = shift;
    return $v =~ /^\d{1,12}(\.\d{1,8})?$/ ? $v : '';
}

sub esc {
    my $s = shift;
    $s = '' unless defined $s;
    $s =~ s/&/&amp;/g;
    $s =~ s/</&lt;/g;
    $s =~ s/>/&gt;/g;
    $s =~ s/"/&quot;/g;
    $s =~ s/'/&#39;/g;
    return $s;
}

sub enc {
    my $s = shift;
    $s = '' unless defined $s;
    $s =~ s/([^A-Za-z0-9_.~-])/sprintf('%%%02X', ord($1))/ge;
    return $s;
}

sub MakeGet {
    return '&s=' . enc($sort) . '&soft=' . enc($soft) . '&member=' . enc($member) . '&i=' . enc($id)
        . '&price1=' . enc($price1) . '&price2=' . enc($price2) . '&space1=' . enc($space1) . '&space2=' . enc($space2)
        . '&area1=' . enc($area1) . '&area2=' . enc($area2) . '&kind=' . enc($kind) . '&m=' . enc($mode);
}

# The file name part of a list id: the id decoded from CP932, one plain name, in UTF-8;
# empty when it is none.
sub FileId {
    my $raw = shift;
    if ($raw =~ /^[\x20-\x7E]*$/) {
        return '' if $raw eq '' || $raw =~ /\.\./ || $raw eq '.' || $raw =~ m{[/\\]};
        return $raw;
    }
    require Encode;
    my $chars = eval { Encode::decode('cp932', $raw, Encode::FB_CROAK() | Encode::LEAVE_SRC()) };
    return '' unless defined $chars;
    return '' if $chars eq '' || $chars =~ /\.\./ || $chars eq '.' || $chars =~ m{[/\\\x00]};
    return Encode::encode('UTF-8', $chars);
}

sub num {
    my $v = shift;
    return (defined $v && $v =~ /^\s*(-?\d+(?:\.\d+)?)/) ? $1 + 0 : 0;
}

sub fv {
    my ($f, $i) = @_;
    return '' if !defined $i || $i < 0 || !defined $f->[$i];
    return $f->[$i];
}

sub EndHead {
    if ($head_open) {
        print "\n";
        $head_open = 0;
    }
}

# ---- member login ----

sub CookieLogin {
    my $token = '';
    my $cookies = defined $ENV{'HTTP_COOKIE'} ? $ENV{'HTTP_COOKIE'} : '';
    foreach my $pair (split(/\s+/, $cookies)) {
        my ($k, $v) = split(/=/, $pair, 2);
        next unless defined $v;
        $v =~ s/;//g;
        $token = $v if $k eq $name;
    }
    my ($rounds, $salt, $hash) = split(/:/, $user_pw);
    return if defined $hash && $token =~ /^[0-9a-f]{64}$/ && TokenValid($token, $salt);
    my $login = Param('login');
    my $pass = Param('pass');
    if (defined $hash && $user_id ne '' && $login eq $user_id && Pbkdf2($pass, pack('H*', $salt), $rounds) eq $hash) {
        my $save = Param('save') eq '1';
        my $expiry = time() + ($save ? 86400 * 90 : 86400);
        my $new = NewToken();
        if (StoreToken($new, $salt, $expiry)) {
            my $line = "Set-Cookie: $name=$new;path=/;";
            $line .= 'expires=' . CookieDate($expiry) . ';' if $save;
            print $line . "HttpOnly\n";
        } else {
            print STDERR "list.cgi: the login could not be stored\n";
        }
        EndHead();
        return;
    }
    LoginPage();
}

sub Pbkdf2 {
    my ($pw, $salt, $rounds) = @_;
    return '' unless defined $rounds && $rounds =~ /^\d{1,7}$/ && $rounds > 0;
    require Digest::SHA;
    my $u = Digest::SHA::hmac_sha256($salt . "\0\0\0\1", $pw);
    my $t = $u;
    for (2 .. $rounds) {
        $u = Digest::SHA::hmac_sha256($u, $pw);
        $t ^= $u;
    }
    return unpack('H*', $t);
}

sub NewToken {
    my $bytes = '';
    if (open(my $r, '<', '/dev/urandom')) {
        binmode $r;
        read($r, $bytes, 32);
        close $r;
    }
    require Digest::SHA;
    $bytes = Digest::SHA::sha256(join(':', time(), $$, rand(), scalar(times()), defined $ENV{'REMOTE_PORT'} ? $ENV{'REMOTE_PORT'} : ''))
        unless length($bytes) == 32;
    return unpack('H*', $bytes);
}

sub TokenValid {
    my ($token, $salt) = @_;
    open(my $fh, '<', $TokenFile) or return 0;
    my $now = time();
    my $ok = 0;
    while (my $line = <$fh>) {
        $line =~ s/[\r\n]+\z//;
        my ($t, $s, $e) = split(/\t/, $line);
        next unless defined $e && $e =~ /^\d+$/;
        if ($t eq $token && $s eq $salt && $e > $now) {
            $ok = 1;
            last;
        }
    }
    close $fh;
    return $ok;
}

# Adds a token to the store: the lines still valid and the new one, written to a
# temporary file and renamed over the store, under the store's lock.
sub StoreToken {
    my ($token, $salt, $expiry) = @_;
    open(my $lock, '>>', $TokenLock) or return 0;
    require Fcntl;
    unless (flock($lock, Fcntl::LOCK_EX())) {
        close $lock;
        return 0;
    }
    my @keep;
    my $now = time();
    if (open(my $fh, '<', $TokenFile)) {
        while (my $line = <$fh>) {
            $line =~ s/[\r\n]+\z//;
            my ($t, $s, $e) = split(/\t/, $line);
            push(@keep, $line) if defined $e && $e =~ /^\d+$/ && $e > $now;
        }
        close $fh;
    }
    push(@keep, join("\t", $token, $salt, $expiry));
    my $tmp = $TokenFile . '.' . $$;
    my $ok = 0;
    if (open(my $out, '>', $tmp)) {
        chmod(0600, $tmp);
        print $out join("\n", @keep) . "\n";
        $ok = close($out) && rename($tmp, $TokenFile);
    }
    unlink($tmp) unless $ok;
    close $lock;
    return $ok;
}

sub CookieDate {
    my @t = gmtime(shift);
    my @wd = ('Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat');
    my @mn = ('Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec');
    return sprintf("%s\, %02d-%s-%04d %02d:%02d:%02d GMT", $wd[$t[6]], $t[3], $mn[$t[4]], $t[5] + 1900, $t[2], $t[1], $t[0]);
}

# ---- pages ----

sub PageTop {
    print "<?xml version='1.0' encoding='Shift_JIS'?>\n";
    print "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' 'http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd'>\n";
    print "<html xmlns='http://www.w3.org/1999/xhtml' lang='ja' xml:lang='ja'>\n";
    print "<head>\n";
    print "<meta content='text/html; charset=Shift_JIS' http-equiv='Content-Type' />\n";
    print "<meta http-equiv='Content-Style-Type' content='text/css' />\n";
    print "</head>\n";
    print "<body>\n";
}

sub LoginPage {
    EndHead();
    PageTop();
    print "<div>会員専用物件へログインします｡</div>\n";
    print "<form method='post' name='data' action='$my_self'>\n";
    print "<input type='hidden' name='i' value='" . esc($id) . "'>\n";
    print "<input type='hidden' name='soft' value='" . esc($soft) . "'>\n";
    print "<input type='hidden' name='member' value='" . esc($member) . "'>\n";
    print "    <table width='250' border='0'>\n";
    print "      <tr>\n";
    print "        <td width='80' align='center' valign='middle'>ログインID</td>\n";
    print "        <td><input type='text' name='login' size='20'></td>\n";
    print "      </tr>\n";
    print "      <tr>\n";
    print "        <td width='80' align='center' valign='middle'>パスワード</td>\n";
    print "        <td><input type='password' name='pass' size='20'></td>\n";
    print "      </tr>\n";
    print "      <tr>\n";
    print "        <td colspan='2'><input type='checkbox' name='save' value='1' checked>次回から自動ログイン</td>\n";
    print "      </tr>\n";
    print "      <tr>\n";
    print "        <td colspan='2' align='center' valign='middle'><input type='submit' value='認 証'></td>\n";
    print "      </tr>\n";
    print "    </table>\n";
    print "</form>\n";
    print "</body>\n";
    print "</html>\n";
    exit;
}

sub ErrProcess {
    EndHead();
    PageTop();
    print "<div>物件データが見つかりません</div>\n";
    print "<input type='button' value='戻る' onclick='javascript:history.back()'>\n";
    exit;
}

# ---- data files ----

sub ROpenFile {
    my $ending = shift;
    print "\n" if !$head_open;
    EndHead();
    open(my $fh, '<', $box . $fileid . $ending) or die "feilds\n";
    binmode $fh;
    while (my $line = <$fh>) {
        print $line;
    }
    close $fh;
}

sub COpenFile {
    if ($soft eq '1') {
        $pricename = "賃料";
        $typename = "タイプ";
    } else {
        $pricename = "価格";
        $typename = "種目";
    }
    open(my $fh, '<', $box . $fileid . $CommonDat) or ErrProcess();
    binmode $fh;
    while (my $line = <$fh>) {
        $line =~ s/[\r\n]+\z//;
        if (index($line, 'viewcount=') == 0) {
            my @f = split(/<>/, substr($line, 10));
            $viewcount = defined $f[0] ? $f[0] : '';
        } elsif (index($line, 'title=') == 0) {
            my @f = split(/<>/, substr($line, 6));
            $title = defined $f[0] ? $f[0] : '';
        } elsif (index($line, 'price=') == 0) {
            @arrprice = split(/<>/, substr($line, 6), -1);
        } elsif (index($line, 'space=') == 0) {
            @arrspace = split(/<>/, substr($line, 6), -1);
        } elsif (index($line, 'area=') == 0) {
            @arrarea = split(/<>/, substr($line, 5), -1);
        } elsif (index($line, 'kind') == 0) {
            @arrkind = split(/<>/, substr($line, 5), -1);
        } elsif (index($line, 'rough=') == 0) {
            @arrrough = split(/<>/, substr($line, 6), -1);
        }
    }
    close $fh;
    $viewcount = 1000 unless $viewcount =~ /^\d{1,6}$/ && $viewcount > 0;
    foreach my $arr (\@arrprice, \@arrspace, \@arrarea, \@arrkind, \@arrrough) {
        @$arr = (-1) unless @$arr && $arr->[0] =~ /^-?\d{1,4}$/;
    }
}

# Reads the rows that pass the search, sorts and pages them and prints the box, the
# upper paging bar and the table. A row's search and sort fields stand at its end: they
# are cut from the reversed line, the whole line is split only when it is printed.
sub DOpenFile {
    mkBox();
    open(my $fh, '<', $box . $fileid . $RecodeDat) or die "feilds\n";
    binmode $fh;
    my $first = <$fh>;
    $first = '' unless defined $first;
    $first =~ s/[\r\n]+\z//;
    @heads = split(/<>/, $first, -1);
    my $count = scalar(@heads);
    my $sorting = $sort ne '' && $sort ne '0' && $sort < $count && ($mode eq '1' || $mode eq '0');
    my $rp = $arrrough[0];
    my $astext = $sorting && $sort == $arrkind[0];
    $plo = $price1 eq '' ? 0 : ($soft eq '1' ? int($price1 * 10000 + 0.5) : $price1 + 0);
    $phi = $price2 eq '' ? 0 : ($soft eq '1' ? int($price2 * 10000 + 0.5) : $price2 + 0);
    my $filtering = $plo > 0 || $phi > 0 || $space1 ne '' || $space2 ne '' || $area1 ne '' || $area2 ne '' || $kind ne '';
    # The fields the search and the sort read, cut from the reversed line.
    my %want;
    $want{$rp} = 1 if $rp >= 0 && ($filtering || $sorting);
    $want{$arrprice[0]} = 1 if $arrprice[0] >= 0 && ($plo > 0 || $phi > 0);
    $want{$arrspace[0]} = 1 if $arrspace[0] >= 0 && ($space1 ne '' || $space2 ne '');
    $want{$arrarea[0]} = 1 if $arrarea[0] >= 0 && ($area1 ne '' || $area2 ne '');
    $want{$arrkind[0]} = 1 if $arrkind[0] >= 0 && $kind ne '';
    $want{$sort} = 1 if $sorting;
    my @need = grep { $_ < $count } keys %want;
    my $low = $count - 1;
    foreach my $i (@need) {
        $low = $i if $i < $low;
    }
    my $cuts = $count - $low + 1;
    # A row is kept as the place of its line in the file; the lines of the page are read
    # again when they are printed.
    my $n = 0;
    my $at = tell($fh);
    while (my $line = <$fh>) {
        my $start = $at;
        $at = tell($fh);
        chop $line if substr($line, -1) eq "\n";
        chop $line if substr($line, -1) eq "\r";
        next if $line eq '';
        if (@need) {
            my @t = split('><', scalar reverse($line), $cuts);
            my @g;
            foreach my $i (@need) {
                my $cut = $t[$count - 1 - $i];
                $g[$i] = defined $cut ? scalar reverse($cut) : '';
            }
            # Limited rows (position other than 1) pass without a search.
            next if $filtering && ($rp < 0 || $g[$rp] eq '1') && !ExtMatch(\@g);
            if ($sorting) {
                my $r = $rp >= 0 && $g[$rp] =~ /^\s*(-?\d+)/ ? $1 : 0;
                my $v = $g[$sort];
                if ($astext) {
                    $v = '' . $v;
                    $v = ~$v if $mode eq '0';
                    push(@keys, sprintf('%012d', $r + 1e9) . $v . ($mode eq '0' ? "\xff" : "\x00") . pack('N', $n));
                } else {
                    $v = $v =~ /^\s*(-?\d+(?:\.\d+)?)/ ? $1 + 0 : 0;
                    $v = -$v if $mode eq '0';
                    $v = $v < -1e10 ? -1e10 : ($v > 1e10 ? 1e10 : $v);
                    push(@keys, sprintf('%012d%024.6f', $r + 1e9, $v + 1e10) . pack('N', $n));
                }
            }
        }
        push(@rows, $start);
        $n++;
    }

    if ($sorting) {
        # Every key ends in the row's number: a plain sort of the keys is stable.
        @rows = map { $rows[unpack('N', substr($_, -4))] } sort @keys;
    }
    $recode = $fh;

    $total = scalar(@rows);
    $pages = int(($total + $viewcount - 1) / $viewcount);

    PageGuide();
    print "    <div id=\"station-box\">\n";
    print "      <div class=\"station-block\">\n";
    print "        <table cellpadding=\"5\" cellspacing=\"0\" class=\"station-table\">\n";
    mkHeader();
    mkList();
    print "        </table>\n";
    print "      </div>\n";
    print "    </div>\n";
    close $fh;
}

# ---- search box and sort links ----

sub Selected {
    return $_[0] ? ' selected' : '';
}

sub PriceOptions {
    my $sel = shift;
    print "      <option value=''>---</option>\n";
    my ($lo, $hi, $step) = @arrprice[1, 2, 3];
    return unless defined $step && $lo =~ /^\d+(\.\d+)?$/ && $hi =~ /^\d+(\.\d+)?$/ && $step =~ /^\d+(\.\d+)?$/;
    my $vi = int($lo * 10000 + 0.5);
    my $hii = int($hi * 10000 + 0.5);
    my $si = int($step * 10000 + 0.5);
    return if $si <= 0;
    my $last;
    while ($vi <= $hii) {
        my $v = $vi / 10000;
        print "      <option value='$v'" . Selected("$v" eq $sel) . ">$v</option>\n";
        $last = $vi;
        $vi += $si;
    }
    if (defined $last && $last < $hii) {
        my $v = $vi / 10000;
        print "      <option value='$v'" . Selected("$v" eq $sel) . ">$v</option>\n";
    }
}

sub LayoutCode {
    my $label = shift;
    my $type = 0;
    foreach my $word ('SLDK', 'LDK', 'SLK', 'SDK', 'LK', 'DK', 'SK', 'K', 'R') {
        if (index($label, $word) >= 0) {
            for my $k (1 .. $#baibai) {
                $type = $k * 10 if $baibai[$k] eq $word;
            }
            last;
        }
    }
    my ($rooms) = $label =~ /^(\d+)/;
    return -1 unless defined $rooms;
    return ($rooms - 1) * 100 + $type;
}

sub SpaceOptions {
    my $sel = shift;
    print "      <option value=''>---</option>\n";
    for my $i (1 .. $#arrspace - 1) {
        my $code = LayoutCode($arrspace[$i]);
        next if $code < 0;
        print "      <option value='$code'" . Selected($sel ne '' && $code == $sel) . ">" . esc($arrspace[$i]) . "</option>\n";
    }
}

sub AreaOptions {
    my $sel = shift;
    print "      <option value=''>---</option>\n";
    my ($lo, $hi, $step) = @arrarea[1, 2, 3];
    return unless defined $step && $lo =~ /^\d+(\.\d+)?$/ && $hi =~ /^\d+(\.\d+)?$/ && $step =~ /^\d+(\.\d+)?$/ && $step > 0;
    for (my $v = $lo + 0; $v <= $hi; $v += $step) {
        print "      <option value='$v'" . Selected($sel ne '' && $v == $sel) . ">$v</option>\n";
    }
}

sub Order {
    my ($lo, $hi) = @_;
    return ($hi, $lo) if $lo ne '' && $hi ne '' && $lo > $hi;
    return ($lo, $hi);
}

sub mkBox {
    print "  <form method='get' name='data' action='$my_self'>\n";
    print "  <input type='hidden' name='soft' value='" . esc($soft) . "'>\n";
    print "  <input type='hidden' name='member' value='" . esc($member) . "'>\n";
    print "  <input type='hidden' name='i' value='" . esc($id) . "'>\n";
    print "  <input type='hidden' name='s' value='" . esc($sort) . "'>\n";
    print "  <table class='search-items' cellpadding='5' cellspacing='0'>\n";
    print "  <tr>\n";
    print "    <td class='main-title' colspan='3'>◆◇簡易検索◆◇</td>\n";
    print "  </tr>\n";

    ($price1, $price2) = Order($price1, $price2);
    ($space1, $space2) = Order($space1, $space2);
    ($area1, $area2) = Order($area1, $area2);

    if ($arrprice[0] != -1) {
        print "  <tr>\n";
        print "    <td class='search-title'>${pricename}で検索</td>\n";
        print "    <td class='search-data'>\n";
        print "    <select name='price1'>\n";
        PriceOptions($price1);
        print "    </select>\n";
        print "    万円&nbsp;～&nbsp;\n";
        print "    <select name='price2'>\n";
        PriceOptions($price2);
        print "    </select>\n";
        print "    万円&nbsp;\n";
        print "    </td>\n";
        my $span = ($arrspace[0] < 0 && $arrarea[0] < 0) ? '2' : '3';
        print "    <td class='search-button' rowspan='$span' ><input type='image' src='image/search.gif' title='この条件で検索'><br /><input type='button' value='条件リセット' onClick='FormReset()'></td>\n";
        print "  </tr>\n";
    }
    if ($arrspace[0] > 0) {
        print "  <tr>\n";
        print "    <td class='search-title'>間取で検索</td>\n";
        print "    <td class='search-data'>\n";
        print "    <select name='space1'>\n";
        SpaceOptions($space1);
        print "    </select>&nbsp;～&nbsp;\n";
        print "    <select name='space2'>\n";
        SpaceOptions($space2);
        print "    </select>&nbsp;\n";
        print "    </td>\n";
        print "  </tr>\n";
    } elsif ($arrarea[0] > 0) {
        print "  <tr>\n";
        print "    <td class='search-title'>" . ($soft eq '1' ? "面積で検索" : "土地面積で検索") . "</td>\n";
        print "    <td class='search-data'>\n";
        print "    <select name='area1'>\n";
        AreaOptions($area1);
        print "    </select>\n";
        print "    m<sup>2</sup>&nbsp;～&nbsp;\n";
        print "    <select name='area2'>\n";
        AreaOptions($area2);
        print "    </select>\n";
        print "    m<sup>2</sup>&nbsp;\n";
        print "    </td>\n";
        print "  </tr>\n";
    }
    if ($arrkind[0] != -1) {
        print "  <tr>\n";
        print "    <td class='search-title'>${typename}で検索</td>\n";
        print "    <td class='search-data'>\n";
        print "    <select name='kind'>\n";
        print "      <option value=''>---</option>\n";
        for my $i (1 .. $#arrkind - 1) {
            my $t = $arrkind[$i];
            print "      <option value='" . esc($t) . "'" . Selected($t eq $kind) . ">" . esc($t) . "</option>\n";
        }
        print "    </select>&nbsp;\n";
        print "    </td>\n";
        print "  </tr>\n";
    }
    print "  </table>\n";

    print "  <table class='sort-items' cellspacing='0'>\n";
    print "  <tr>\n";
    print "    <td class='sort-title'>並び替え</td>\n";
    print "    <td class='sort-item'>\n";
    my $sorted = ($sort eq '' || $sort eq '0') ? -1 : $sort;
    my $marker = $mode eq '1' ? "<img src='image/sort1.gif' />" : "<img src='image/sort2.gif' />";
    my $bysearch = $sorted >= 0 && ($sorted == $arrprice[0] || ($arrspace[0] > 0 && $sorted == $arrspace[0])
        || ($arrarea[0] > 0 && $sorted == $arrarea[0]) || ($arrkind[0] > 0 && $sorted == $arrkind[0]));
    if ($arrprice[0] != -1) {
        my $m = $sorted >= 0 && $sorted == $arrprice[0] ? $marker : ($bysearch ? '' : "<img src='image/sort1.gif' />");
        print "&nbsp;[&nbsp;" . SortLink($arrprice[0], "${pricename}で並び替え", $m) . "&nbsp;";
    }
    if ($arrspace[0] > 0) {
        print SortLink($arrspace[0], "間取で並び替え", $sorted == $arrspace[0] ? $marker : '') . "&nbsp;";
    } elsif ($arrarea[0] > 0) {
        print SortLink($arrarea[0], $soft eq '1' ? "面積で並び替え" : "土地面積で並び替え", $sorted == $arrarea[0] ? $marker : '') . "&nbsp;";
    }
    if ($arrkind[0] > 0) {
        print SortLink($arrkind[0], "${typename}で並び替え", $sorted == $arrkind[0] ? $marker : '') . "&nbsp;]";
    }
    print "\n";
    print "    </td>\n";
    print "  </tr>\n";
    print "  </table>\n";
    print "  </form>\n";
    print "  <br /><br />\n";
}

sub SortLink {
    my ($field, $text, $marker) = @_;
    return "<a href='" . esc("$my_self?s=$field$strgets") . "' title='$text'>$marker$text</a>";
}

# ---- paging and table ----

sub PageGuide {
    my $out = "    <div class='paging'>";
    $out .= "<span class='red'>$pages</span> ページ中 " if $pages >= 1;
    $out .= "<a href='" . esc("$my_self?p=" . ($page - 1) . $strget) . "'>前のページ</a>　" if $page > 1;
    for my $k (1 .. $pages) {
        if ($k == $page) {
            $out .= " <span class='red'>$k</span>";
        } else {
            $out .= " <a href='" . esc("$my_self?p=$k$strget") . "'>$k</a> ";
        }
    }
    $out .= "<a href='" . esc("$my_self?p=" . ($page + 1) . $strget) . "'>次のページ</a>　" if $page < $pages;
    if ($total > 0) {
        $out .= "(該当物件数 <span class='red'>$total</span> 件)</div><br />";
    } else {
        $out .= "<span class='red'>0</span> 件</div><br />";
    }
    print $out . "\n";
}

sub Pairs {
    return int(scalar(@heads) / 2);
}

sub mkHeader {
    my $visible = Pairs() - 3;
    print "          <thead>\n";
    print "            <tr>\n";
    for my $k (0 .. $visible - 1) {
        my $lower = fv(\@heads, 2 * $k + 1);
        print "          <th>" . fv(\@heads, 2 * $k) . ($lower ne '' ? "<br />$lower" : '') . "</th>\n";
    }
    print "            </tr>\n";
    print "          </thead>\n";
}

sub mkList {
    my $pairs = Pairs();
    my $visible = $pairs - 3;
    my $from = ($page - 1) * $viewcount;
    my $to = $page * $viewcount - 1;
    $to = $total - 1 if $to > $total - 1;
    $from = $to + 1 if $from < 0;
    print "          <tbody>\n";
    for my $i ($from .. $to) {
        my $cls = $i % 2 == 0 ? 'odd' : 'even';
        seek($recode, $rows[$i], 0);
        my $line = readline($recode);
        $line = '' unless defined $line;
        $line =~ s/[\r\n]+\z//;
        my @f = map { chikan($_, $cls) } split(/<>/, $line, -1);
        my $rough = fv(\@f, 2 * ($pairs - 1) + 1);
        if ($rough ne '') {
            print $rough . "\n";
            next;
        }
        my $comment = fv(\@f, 2 * ($pairs - 3));
        print "            <tr>\n";
        for my $k (0 .. $visible - 1) {
            my $span = '';
            if ($comment ne '') {
                my $head = fv(\@heads, 2 * $k);
                if ($head eq "詳細") {
                    $span = " rowspan='2'";
                } elsif ($head eq "画像" && fv(\@heads, 0) ne "詳細") {
                    $span = " rowspan='2'";
                    $imgspan = 1;
                }
            }
            my $lower = fv(\@f, 2 * $k + 1);
            print "              <td class='$cls'$span>" . fv(\@f, 2 * $k) . ($lower ne '' ? "<br />$lower" : '') . "</td>\n";
        }
        print "            </tr>\n";
        if ($comment ne '') {
            my $c = $imgspan ? $visible - 2 : $visible - 1;
            print "            <tr>\n";
            print "              <td colspan='$c' class='$cls'>$comment</td>\n";
            print "            </tr>\n";
        }
    }
    print "          </tbody>\n";
}

# The row's class words follow its new place; only class values change.
sub chikan {
    my ($text, $cls) = @_;
    return '' unless defined $text;
    $text =~ s/(class\s*=\s*)("[^"]*"|'[^']*'|[^\s>"']+)/$1 . ClassWord($2, $cls)/ge;
    return $text;
}

sub ClassWord {
    my ($value, $cls) = @_;
    if ($cls eq 'odd') {
        $value =~ s/even/odd/g;
    } else {
        $value =~ s/odd/even/g;
    }
    return $value;
}

# Whether a row passes the search; f holds its search fields by index. Limited rows
# always pass. The bounds are those DOpenFile put in order and converted.
sub ExtMatch {
    my $f = $_[0];
    my $v;
    if ($arrrough[0] >= 0) {
        $v = $f->[$arrrough[0]];
        return 1 if !defined $v || $v ne '1';
    }
    if ($arrprice[0] >= 0 && ($plo > 0 || $phi > 0)) {
        $v = $f->[$arrprice[0]];
        $v = (defined $v && $v =~ /^\s*(-?\d+(?:\.\d+)?)/) ? $1 : 0;
        return 0 if ($plo > 0 && $v < $plo) || ($phi > 0 && $v > $phi);
    }
    if ($arrspace[0] >= 0 && ($space1 ne '' || $space2 ne '')) {
        $v = $f->[$arrspace[0]];
        $v = (defined $v && $v =~ /^\s*(-?\d+(?:\.\d+)?)/) ? $1 : 0;
        return 0 if ($space1 ne '' && $v < $space1) || ($space2 ne '' && $v > $space2);
    }
    if ($arrarea[0] >= 0 && ($area1 ne '' || $area2 ne '')) {
        $v = $f->[$arrarea[0]];
        $v = (defined $v && $v =~ /^\s*(-?\d+(?:\.\d+)?)/) ? $1 : 0;
        return 0 if ($area1 ne '' && $v < $area1) || ($area2 ne '' && $v > $area2);
    }
    if ($arrkind[0] >= 0 && $kind ne '') {
        $v = $f->[$arrkind[0]];
        return 0 unless defined $v && $v eq $kind;
    }
    return 1;
}
)PERL";

} // namespace SearchScriptText
