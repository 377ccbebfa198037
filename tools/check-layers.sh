#!/usr/bin/env bash
# Checks that nothing the compiler opens for a file under src/ runs back up a layer. From
# the bottom:
#
#   Paths          (tidvex_paths)     path text rules and the system-root seam
#   Removal        (tidvex_removal)   every rule on what may be removed, and the removal itself
#   SpaceLens      (tidvex_spacelens) the Space Lens tree and its parallel walk
#   Platform       the platform layer, the journal and the logger
#   Models         plain records
#   Logic          rules on records: scanning conditions, locations, sizes
#   Services       engines and services (Services/Gui included)
#   ViewModels     the store and the screens' C++ models
#   Views          QML and painted items
#   TidvexApp, AdminHelper   the entries: the application and command line, the helper
#
# Removal and SpaceLens share a rank: both stand on Paths alone and neither includes the
# other. A file may include its own folder's headers and those of any layer below, never
# one of its own rank or above. Prints each opening that breaks the rule; fails if there is one.
#
# The include lines are not read: how a directive is spelled (a comment or a byte-order mark
# before it, a macro, an odd line end, any extension) is the compiler's business. For every
# unit of the compilation database under src/ or generated into BUILD/src, the headers it
# opens come from Ninja's dependency log when that is newer than every file it lists, and
# otherwise from the unit's own command run with -M. Each opened file is ranked against the
# unit: a file under src/ by its folder, a generated one under BUILD/src by the layer folder
# it was generated in, or else by the highest layer of the target whose autogen folder holds
# it. A unit's closure holds what each of its headers opened there, so a header opened by a
# unit of its own folder is checked through that unit; a header opened only from other
# folders, when one of them reaches what it may not, is run through the compiler on its
# own with its opener's flags. Refused rather than passed: an opened or compiled file under
# src/ outside the ranked folders, a generated file the check cannot rank, a unit the
# compiler cannot read, and a symbolic link under src/.
#
# Usage: tools/check-layers.sh [SOURCE_FOLDER [BUILD_FOLDER]]
#   (default: src/ and build/ beside this script; BUILD_FOLDER holds compile_commands.json)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="${1:-$here/../src}"
build="${2:-$here/../build}"

exec perl - "$src" "$build" "$(nproc 2>/dev/null || echo 2)" <<'PERL'
use strict;
use warnings;
use Cwd qw(realpath);
use File::Find ();
use File::Temp qw(tempdir);
use JSON::PP ();
use Text::ParseWords qw(shellwords);
use Time::HiRes ();

my ($src_arg, $build_arg, $jobs) = @ARGV;
my $src = realpath($src_arg);
my $build = realpath($build_arg);
die "layers: no source folder $src_arg\n" unless defined $src && -d $src;
die "layers: no build folder $build_arg\n" unless defined $build && -d $build;
my $gen = "$build/src";

my %rank = (Paths => 0, Removal => 1, SpaceLens => 1, Platform => 2, Models => 3, Logic => 4,
            Services => 5, ViewModels => 6, Views => 7, TidvexApp => 8, AdminHelper => 8);
my @refusals;
sub refuse { push @refusals, $_[0] }

sub under { my ($path, $dir) = @_; return index($path, "$dir/") == 0 }
sub shown {
    my ($path) = @_;
    return substr($path, length($src) + 1) if under($path, $src);
    return "BUILD/" . substr($path, length($build) + 1) if under($path, $build);
    return $path;
}

# Dots and doubled slashes out; the real path where the file exists, so a link outside
# src/ cannot hide where an opened file lives.
my %real;
sub normal {
    my ($path, $dir) = @_;
    $path = "$dir/$path" unless $path =~ m{^/};
    return $real{$path} //= do {
        my $r = realpath($path);
        unless (defined $r) {
            my @out;
            for (split m{/}, $path) {
                next if $_ eq '' || $_ eq '.';
                if ($_ eq '..') { pop @out } else { push @out, $_ }
            }
            $r = '/' . join('/', @out);
        }
        $r;
    };
}

# A link under src/ would rank a file by where it is named, not where it lives.
my @links;
File::Find::find({ no_chdir => 1, wanted => sub { push @links, $_ if -l $_ } }, $src);
refuse(shown($_) . ": a symbolic link: the layer of what it points to is not checked")
    for sort @links;

my $database = "$build/compile_commands.json";
open(my $in, '<', $database) or die "layers: cannot read $database: $! (configure the build first)\n";
my $entries = JSON::PP->new->decode(do { local $/; <$in> });
close $in;

my @units;
my %target_layers;
for my $e (@$entries) {
    my $file = normal($e->{file}, $e->{directory});
    next unless under($file, $src) || under($file, $gen);
    my @args = $e->{arguments} ? @{$e->{arguments}} : shellwords($e->{command});
    my $output = defined $e->{output} ? normal($e->{output}, $e->{directory}) : undef;
    unless (defined $output) {
        for my $i (0 .. $#args - 1) { $output = normal($args[$i + 1], $e->{directory}) if $args[$i] eq '-o' }
    }
    my ($target) = ($output // '') =~ m{/CMakeFiles/([^/]+)\.dir/};
    my $unit = { file => $file, dir => $e->{directory}, args => \@args, spelled => $e->{file},
                 output => $output, target => $target // '' };
    push @units, $unit;
    if (under($file, $src)) {
        my ($top) = substr($file, length($src) + 1) =~ m{^([^/]+)/};
        $target_layers{$unit->{target}}{$top} = 1 if defined $top && exists $rank{$top};
    }
}

# A target's layer: the highest of its sources', when one folder holds that rank alone.
my %target_layer;
for my $t (keys %target_layers) {
    my @by = sort { $rank{$b} <=> $rank{$a} } keys %{$target_layers{$t}};
    $target_layer{$t} = $by[0] unless @by > 1 && $rank{$by[0]} == $rank{$by[1]};
}

# layer(path, target): the layer of an opened or compiled file, '' for one outside src/
# and the build tree, undef for one that cannot be ranked.
sub layer {
    my ($path, $target) = @_;
    if (under($path, $src)) {
        my ($top) = substr($path, length($src) + 1) =~ m{^([^/]+)/};
        return defined $top && exists $rank{$top} ? $top : undef;
    }
    return '' unless under($path, $build);
    return undef unless under($path, $gen);
    my ($top) = substr($path, length($gen) + 1) =~ m{^([^/]+)/};
    if (defined $top) {
        return $top if exists $rank{$top};
        return $target_layer{$1} if $top =~ /^(.+)_autogen$/ && defined $target_layer{$1};
    }
    return defined $target ? $target_layer{$target} : undef;
}

# Ninja's record of what each object's compilation opened, where it is still current.
my %logged;
if (-f "$build/.ninja_deps" && open(my $deps, '-|', 'ninja', '-C', $build, '-t', 'deps')) {
    my $current;
    while (<$deps>) {
        chomp;
        if (/^(\S.*): #deps \d+, deps mtime \d+ \((VALID|STALE)\)$/) {
            $current = $2 eq 'VALID' ? normal($1, $build) : undef;
            $logged{$current} = [] if defined $current;
        } elsif (defined $current && /^    (.+)$/) {
            push @{$logged{$current}}, normal($1, $build);
        }
    }
    close $deps;
}
my %mtimes;
sub mtime {
    my ($path) = @_;
    return $mtimes{$path} if exists $mtimes{$path};
    my @s = Time::HiRes::stat($path);
    return $mtimes{$path} = @s ? $s[9] : undef;
}
sub logged_opens {
    my ($unit) = @_;
    my $list = defined $unit->{output} ? $logged{$unit->{output}} : undef;
    return undef unless $list && @$list;
    my $built = mtime($unit->{output});
    return undef unless defined $built;
    for (@$list) {
        my $m = mtime($_);
        return undef if !defined $m || $m > $built;
    }
    return $list;
}

# The unit's own command, asked for the files it opens instead of an object; with a header,
# the same command reads the header in the unit's place.
sub deps_command {
    my ($unit, $header, $depfile) = @_;
    my @args = @{$unit->{args}};
    my @out = (shift @args);
    while (@args) {
        my $a = shift @args;
        if ($a =~ /^-(o|MF|MT|MQ)$/) { shift @args; next }
        next if $a =~ /^-(c|MD|MMD|MP|M|MM|MG)$/ || $a =~ /^-(o|MF|MT|MQ)./;
        next if $a !~ /^-/ && ($a eq $unit->{spelled} || normal($a, $unit->{dir}) eq $unit->{file});
        push @out, $a;
    }
    push @out, defined $header ? ('-x', $unit->{file} =~ /\.c$/ ? 'c' : 'c++', $header) : $unit->{spelled};
    push @out, '-w', '-M', '-MF', $depfile;
    return \@out;
}

sub read_depfile {
    my ($path, $dir) = @_;
    open(my $fh, '<', $path) or return undef;
    my $text = do { local $/; <$fh> };
    close $fh;
    $text =~ s/\\\r?\n/ /g;
    $text =~ s/\n.*//s;
    $text =~ s/^.*?:(\s|$)//;
    my @files;
    for (split /(?<!\\)\s+/, $text) {
        next if $_ eq '';
        s/\\([ #])/$1/g;
        s/\$\$/\$/g;
        push @files, normal($_, $dir);
    }
    return \@files;
}

# run_all([unit, file], ...): runs the commands, a few at a time; each job gets its opened
# files, or an error text.
my $scratch = tempdir('layers.XXXXXX', DIR => $build, CLEANUP => 1);
sub run_all {
    my @queue = map { [$_, "$scratch/" . $_[0] . "-$_"] } 1 .. $#_;
    my @jobs = @_[1 .. $#_];
    my %running;
    while (@queue || %running) {
        while (@queue && keys %running < $jobs) {
            my ($n, $stem) = @{shift @queue};
            my ($unit, $file) = @{$jobs[$n - 1]};
            my $command = deps_command($unit, $file, "$stem.d");
            my $pid = fork() // die "layers: fork: $!\n";
            if ($pid == 0) {
                open(STDOUT, '>', '/dev/null');
                open(STDERR, '>', "$stem.err");
                chdir($unit->{dir}) or exit 127;
                exec { $command->[0] } @$command;
                exit 127;
            }
            $running{$pid} = [$n, $stem];
        }
        my $pid = wait();
        last if $pid < 0;
        my ($n, $stem) = @{delete $running{$pid}};
        my $job = $jobs[$n - 1];
        my $opened = $? == 0 ? read_depfile("$stem.d", $job->[0]{dir}) : undef;
        if ($opened) {
            $job->[2] = $opened;
        } else {
            my $why = '';
            if (open(my $err, '<', "$stem.err")) { $why = (grep { /error/ } <$err>)[0] // ''; chomp $why }
            $job->[3] = $why eq '' ? "the compiler exited with status " . ($? >> 8) : $why;
        }
    }
}

my @fresh;
for my $unit (@units) {
    if (my $list = logged_opens($unit)) { $unit->{opens} = $list } else { push @fresh, [$unit, undef] }
}
run_all('unit', @fresh);
for (@fresh) {
    $_->[0]{opens} = $_->[2];
    refuse(shown($_->[0]{file}) . ": the compiler could not list what it opens: $_->[3]") if $_->[3];
}

# rank_opens(name, from, opened files, target): refuses each opened file ranked at or above
# from, unless it is from's own folder.
my (%openers, %covered, %reaches);
sub rank_opens {
    my ($name, $from, $opens, $self) = @_;
    for my $file (@$opens) {
        next if $file eq $self;
        my $to = layer($file);
        next if defined $to && $to eq '';
        if (!defined $to) {
            refuse(under($file, $src)
                ? "$name: opens " . shown($file) . ": a file outside the ranked folders"
                : "$name: opens " . shown($file) . ": a generated file the layer check cannot rank");
            next;
        }
        if ($to ne $from && $rank{$to} >= $rank{$from}) {
            refuse("$name: opens " . shown($file) . ": $from may not include $to");
        }
    }
}

for my $unit (@units) {
    next unless $unit->{opens};
    my $name = shown($unit->{file});
    my $from = layer($unit->{file}, $unit->{target});
    if (!defined $from) {
        if (under($unit->{file}, $src)) {
            refuse("$name: a source file outside the ranked folders");
        } elsif (my @ours = grep { under($_, $src) || (layer($_) // '') ne '' } @{$unit->{opens}}) {
            # Generated files no one can rank may open one another, but nothing of a layer.
            refuse("$name: a generated unit the layer check cannot rank opens " . shown($ours[0]));
        }
        next;
    }
    rank_opens($name, $from, $unit->{opens}, $unit->{file});
    for my $file (@{$unit->{opens}}) {
        next if $file eq $unit->{file};
        my $to = layer($file);
        next unless defined $to && $to ne '';
        $openers{$file} //= $unit;
        $covered{$file} = 1 if $to eq $from;
        push @{$reaches{$file}}, $unit;
    }
}

# A header opened only from other folders: read on its own when one of its openers reached
# a file of its rank or above that is not its own folder's.
my @alone;
for my $file (sort keys %openers) {
    next if $covered{$file};
    my $layer = layer($file);
    my $suspect = 0;
    for my $unit (@{$reaches{$file}}) {
        for (@{$unit->{opens}}) {
            my $to = layer($_);
            $suspect = 1 if defined $to && $to ne '' && $to ne $layer && $rank{$to} >= $rank{$layer};
        }
        last if $suspect;
    }
    push @alone, [$openers{$file}, $file] if $suspect;
}
run_all("alone", @alone);
for (@alone) {
    my ($unit, $file, $opens, $why) = @$_;
    my $name = shown($file) . " (read on its own)";
    if ($why) { refuse("$name: the compiler could not list what it opens: $why"); next }
    rank_opens($name, layer($file), $opens, $file);
}

my %seen;
print "$_\n" for grep { !$seen{$_}++ } sort @refusals;
printf "Layers: %s (%d units, %d of them read by the compiler now, %d headers read on their own).\n",
    @refusals ? "refused" : "nothing opened runs back up", scalar(@units), scalar(@fresh), scalar(@alone);
exit(@refusals ? 1 : 0);
PERL
