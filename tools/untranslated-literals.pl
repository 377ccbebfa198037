#!/usr/bin/perl
# Lists the user-facing texts of the screens that are written as plain literals instead of
# going through the translation functions (qsTr, qsTranslate, QT_TR_NOOP, QT_TRANSLATE_NOOP
# in QML; tr, QCoreApplication::translate, QT_TRANSLATE_NOOP in C++). Texts shown verbatim
# (the program's name, key names) are listed one per line in the allow-list file.
#
# The allow list holds one text a line, or "file: PATH" for a file whose texts are all shown
# as written (messages the store builds); "#" starts a comment.
#
# Usage: untranslated-literals.pl ALLOW_LIST FILE...   (exit 1 when any literal is found)
use strict;
use warnings;

my $allowFile = shift @ARGV;
my (%allowed, %allowedFiles);
open(my $a, '<', $allowFile) or die "cannot read $allowFile: $!\n";
while (<$a>) {
    chomp;
    next if /^\s*(#|$)/;
    if (/^file:\s*(.+)$/) { $allowedFiles{$1} = 1; } else { $allowed{$_} = 1; }
}
close $a;

# Properties and names whose values are never shown: symbols, keys, states, colours.
my $plumbing = qr/\b(?:sequences?|objectName|family|systemImage|systemName|symbol|icon|source|key|id|role|mode|state|stateName|name|kind|elevation|material|property|easing|color|fillColor|strokeColor|highlightedID|category|screen|selection|group|url|path)\s*:\s*$/;
my $translation = qr/\b(?:qsTr|qsTranslate|QT_TR_NOOP|QT_TRANSLATE_NOOP|QT_TRANSLATE_NOOP3|QT_TR_N_NOOP|tr|translate)\s*\(\s*(?:"[^"]*"\s*,\s*)?$/;
my $found = 0;

for my $file (@ARGV) {
    (my $relative = $file) =~ s{^.*?(?=src/)}{};
    next if $allowedFiles{$relative};
    my $cpp = $file =~ /\.(?:cpp|h)$/;
    open(my $in, '<', $file) or die "cannot read $file: $!\n";
    my ($n, $first, $statement) = (0, 0, '');
    while (my $line = <$in>) {
        ++$n;
        next if $line =~ /^\s*(?:\/\/|\*|\/\*|#include|import )/;
        # C++ is read a statement at a time, so a log call over several lines is seen whole.
        if ($cpp) {
            $first = $n if $statement eq '';
            $statement .= $line;
            next unless $line =~ /[;{}]\s*(?:\/\/.*)?$/;
            $line = $statement;
            $statement = '';
        } else {
            $first = $n;
        }
        # Log and debug output is for the developer, not the interface.
        next if $line =~ /\b(?:console\.\w+|qDebug|qWarning|qInfo|qCritical|log|noteUnusable|Q_ASSERT\w*|Q_OBJECT|Q_PROPERTY|QML_\w+|Q_ENUM)\b\s*\(/;
        while ($line =~ /"((?:[^"\\]|\\.)*)"/g) {
            my ($text, $start) = ($1, $-[0]);
            my $before = substr($line, 0, $start);
            $before =~ s/^.*\n//s;
            last if $before =~ /\/\/[^"]*$/;        # in a trailing comment
            next if $before =~ $translation;
            next if $text !~ /[A-Za-z]{2}/;
            next if $allowed{$text};
            next if $before =~ $plumbing || $before =~ /\b(?:objectName|sequences?)\s*:/;
            next if $before =~ /(?:===|!==|==|!=|\bcase)\s*$/ || substr($line, $+[0]) =~ /^\s*(?:===|!==|==|!=)/;
            # Prose: words with a space, a sentence's end, or a capitalised word.
            next unless $text =~ /[A-Za-z] +[A-Za-z]/ || $text =~ /[.?!…]$/ || $text =~ /^[A-Z][A-Za-z]/;
            next if $cpp && $text !~ / /;          # single words in C++ are keys and names
            next if $text =~ m{^/} || $text =~ m{^[\w.]+/[\w./]*$} || $text =~ /^[a-z]+(?:\.[a-z]+)+$/;  # paths, symbols
            my $at = $first + (substr($line, 0, $start) =~ tr/\n//);
            print "$file:$at: \"$text\"\n";
            $found = 1;
        }
    }
    close $in;
}
exit $found;
