#!/usr/bin/perl
# Lists the finished translations whose placeholders differ from their source's: every
# "%@", "%lld", "%d", "%%" and Qt's "%1" of the source must appear in each translation (in any order,
# positional forms such as "%2$@" allowed), and nothing else, since the numbers and texts
# are filled in after the lookup ("%n" is not used).
#
# Usage: translation-placeholders.pl TABLE.ts...   (exit 1 when any differs)
use strict;
use warnings;

sub decode {
    my ($t) = @_;
    $t =~ s/&lt;/</g; $t =~ s/&gt;/>/g; $t =~ s/&quot;/"/g; $t =~ s/&apos;/'/g; $t =~ s/&amp;/&/g;
    return $t;
}
sub placeholders {
    my @found = $_[0] =~ /(%%|%(?:\d+\$)?(?:lld|llu|ld|d|u|@)|%L?n|%\d+(?![\d\$]))/g;
    s/^%\d+\$/%/ for @found;
    return join(' ', sort @found);
}

my $bad = 0;
for my $file (@ARGV) {
    open(my $in, '<:encoding(UTF-8)', $file) or die "cannot read $file: $!\n";
    local $/;
    my $xml = <$in>;
    close $in;
    while ($xml =~ m{<message[^>]*>(.*?)</message>}gs) {
        my $message = $1;
        my ($source) = $message =~ m{<source>(.*?)</source>}s or next;
        my ($attributes, $body) = $message =~ m{<translation([^>]*)>(.*?)</translation>}s or next;
        next if $attributes =~ /type="(?:unfinished|vanished|obsolete)"/;
        my @texts = $body =~ m{<numerusform>(.*?)</numerusform>}gs;
        @texts = ($body) unless @texts;
        my $want = placeholders(decode($source));
        for my $text (@texts) {
            next if placeholders(decode($text)) eq $want;
            binmode STDOUT, ':encoding(UTF-8)';
            print "$file: \"", decode($source), "\" -> \"", decode($text), "\"\n";
            $bad = 1;
        }
    }
}
exit $bad;
