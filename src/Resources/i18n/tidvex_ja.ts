<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit Tidvex</source>
        <translation>Tidvex を終了</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>アップデート(&amp;U)</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Could Not Reveal the Item</source>
        <translation>項目を表示できませんでした</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scanning for related files...</source>
        <translation>関連ファイルをスキャン中...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>すべての選択を解除</translation>
    </message>
    <message>
        <source>No Related Files</source>
        <translation>関連ファイルなし</translation>
    </message>
    <message>
        <source>Removal Failed</source>
        <translation>削除に失敗しました</translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation>アプリを検索</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Loading installed apps...</source>
        <translation>インストール済みのアプリを読み込み中...</translation>
    </message>
    <message>
        <source>No Apps Found</source>
        <translation>アプリが見つかりません</translation>
    </message>
    <message>
        <source>Could not find any installed applications.</source>
        <translation>インストール済みのアプリケーションが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Select an App</source>
        <translation>アプリを選択</translation>
    </message>
    <message>
        <source>Select an app from the list to see all its related files across your system.</source>
        <translation>リストからアプリを選択すると、システム全体にあるその関連ファイルがすべて表示されます。</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>Finder で表示</translation>
    </message>
    <message>
        <source>Remove this file</source>
        <translation>このファイルを削除</translation>
    </message>
    <message>
        <source>This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.</source>
        <translation>このファイルをゴミ箱に移動します。削除に管理者権限が必要なファイルは完全に削除されます。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation>ファイルを絞り込む</translation>
    </message>
    <message>
        <source>Not Scanned</source>
        <translation>未スキャン</translation>
    </message>
    <message>
        <source>Run a scan to analyze this category.</source>
        <translation>このカテゴリを分析するには、スキャンを実行してください。</translation>
    </message>
    <message>
        <source>Scan Now</source>
        <translation>今すぐスキャン</translation>
    </message>
    <message>
        <source>All Clean</source>
        <translation>すべてクリーン</translation>
    </message>
    <message>
        <source>No junk files found in this category.</source>
        <translation>このカテゴリにジャンクファイルは見つかりませんでした。</translation>
    </message>
    <message>
        <source>This will permanently delete the selected files. This cannot be undone.</source>
        <translation>選択したファイルを完全に削除します。この操作は取り消せません。</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>クリーンアップ</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Tidvex</source>
        <translation>Tidvex</translation>
    </message>
    <message>
        <source>System Monitor</source>
        <translation>システムモニタ</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリ</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>ディスク</translation>
    </message>
    <message>
        <source>Open Tidvex</source>
        <translation>Tidvex を開く</translation>
    </message>
    <message>
        <source>Select all in this category</source>
        <translation>このカテゴリをすべて選択</translation>
    </message>
    <message>
        <source>CLEANING</source>
        <translation>クリーンアップ中</translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation>クリーンアップ中…</translation>
    </message>
    <message>
        <source>SCANNING</source>
        <translation>スキャン中</translation>
    </message>
    <message>
        <source>Scanning your Mac</source>
        <translation>Mac をスキャン中</translation>
    </message>
    <message>
        <source>USED</source>
        <translation>使用済み</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>Smart Scan</source>
        <translation>スマートスキャン</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>使用済み</translation>
    </message>
    <message>
        <source>Junk</source>
        <translation>ジャンク</translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation>パージ可能</translation>
    </message>
    <message>
        <source>Storage composition</source>
        <translation>ストレージの内訳</translation>
    </message>
    <message>
        <source>total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>Suggested for you</source>
        <translation>おすすめ</translation>
    </message>
    <message>
        <source>Found so far</source>
        <translation>これまでの検出結果</translation>
    </message>
    <message>
        <source>Your Mac is clean</source>
        <translation>Mac はクリーンです</translation>
    </message>
    <message>
        <source>found</source>
        <translation>検出</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>再スキャン</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>カテゴリ別</translation>
    </message>
    <message>
        <source>freed</source>
        <translation>解放済み</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Full Disk Access required</source>
        <translation>Full Disk Access が必要です</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll auto-retry what failed.</source>
        <translation>ワンタップで設定できます。失敗した処理は自動的に再試行します。</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>セットアップ</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Select a category from the sidebar to get started.</source>
        <translation>始めるには、サイドバーからカテゴリを選択してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clean everything</source>
        <translation>一部をクリーンアップできませんでした</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Full Disk Access</translation>
    </message>
    <message>
        <source>Privacy &amp; Security → Full Disk Access</source>
        <translation>Privacy &amp; Security → Full Disk Access</translation>
    </message>
    <message>
        <source>What&apos;s inside</source>
        <translation>主な機能</translation>
    </message>
    <message>
        <source>Three things, done well.</source>
        <translation>3 つのことを、しっかりと。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Permission granted</source>
        <translation>許可されました</translation>
    </message>
    <message>
        <source>One permission, then we&apos;re done</source>
        <translation>必要な許可はひとつだけです</translation>
    </message>
    <message>
        <source>Tidvex can now reach the locations macOS protects by default.</source>
        <translation>Tidvex は、macOS が標準で保護している場所にアクセスできるようになりました。</translation>
    </message>
    <message>
        <source>macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.</source>
        <translation>macOS は、ユーザが許可するまで一部のフォルダをすべてのアプリから隠しています。キャッシュを見つけてアプリをきれいにアンインストールするには、これらのフォルダが必要です。</translation>
    </message>
    <message>
        <source>All set — moving you to the next step.</source>
        <translation>準備ができました — 次のステップに進みます。</translation>
    </message>
    <message>
        <source>Reopen Settings</source>
        <translation>設定をもう一度開く</translation>
    </message>
    <message>
        <source>Open Settings &amp; reveal Tidvex</source>
        <translation>設定を開いて Tidvex を表示</translation>
    </message>
    <message>
        <source>Reveal app again</source>
        <translation>アプリをもう一度表示</translation>
    </message>
    <message>
        <source>Reset permissions</source>
        <translation>権限をリセット</translation>
    </message>
    <message>
        <source>Tip: drag the icon on the left straight into the list.</source>
        <translation>ヒント: 左のアイコンをリストに直接ドラッグしてください。</translation>
    </message>
    <message>
        <source>You&apos;re ready</source>
        <translation>準備ができました</translation>
    </message>
    <message>
        <source>Ready when you are</source>
        <translation>いつでも始められます</translation>
    </message>
    <message>
        <source>Hit Start to run your first Smart Scan.</source>
        <translation>「開始」を押して、最初のスマートスキャンを実行しましょう。</translation>
    </message>
    <message>
        <source>Some features will be limited without Full Disk Access. You can grant it later in Settings.</source>
        <translation>Full Disk Access がないと、一部の機能が制限されます。あとで設定から許可できます。</translation>
    </message>
    <message>
        <source>Reclaim your Mac</source>
        <translation>Mac の空き容量を取り戻す</translation>
    </message>
    <message>
        <source>Apple sells you small disks. We help you keep them clean.</source>
        <translation>Apple のディスクは容量が少なめです。いつもすっきり保てるようお手伝いします。</translation>
    </message>
    <message>
        <source>Scan for Orphans</source>
        <translation>孤立ファイルをスキャン</translation>
    </message>
    <message>
        <source>Scanning for orphaned files...</source>
        <translation>孤立ファイルをスキャン中...</translation>
    </message>
    <message>
        <source>No Orphaned Files</source>
        <translation>孤立ファイルなし</translation>
    </message>
    <message>
        <source>No leftover files from uninstalled apps were found.</source>
        <translation>アンインストールされたアプリの残存ファイルは見つかりませんでした。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Some files could not be removed</source>
        <translation>一部のファイルを削除できませんでした</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>パスをコピー</translation>
    </message>
    <message>
        <source>Always Ignore</source>
        <translation>常に無視</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>完全に削除</translation>
    </message>
    <message>
        <source>Drag this icon into the Full Disk Access list in System Settings.</source>
        <translation>このアイコンを System Settings の Full Disk Access のリストにドラッグしてください。</translation>
    </message>
    <message>
        <source>Tidvex.app</source>
        <translation>Tidvex.app</translation>
    </message>
    <message>
        <source>Drag to the Settings list</source>
        <translation>設定のリストにドラッグ</translation>
    </message>
    <message>
        <source>Retrying the operation now.</source>
        <translation>操作を再試行しています。</translation>
    </message>
    <message>
        <source>macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.</source>
        <translation>Full Disk Access は、Tidvex を次に起動したときに macOS によって適用されます。再起動して完了してください — すぐに終わります。</translation>
    </message>
    <message>
        <source>Or drag the icon on the left straight into Settings.</source>
        <translation>または、左のアイコンを設定に直接ドラッグしてください。</translation>
    </message>
    <message>
        <source>Turn on Tidvex</source>
        <translation>Tidvex をオンにする</translation>
    </message>
    <message>
        <source>Toggle the row that appears.</source>
        <translation>表示された行のスイッチを切り替えます。</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>認証</translation>
    </message>
    <message>
        <source>Touch ID or password.</source>
        <translation>Touch ID またはパスワードを使用します。</translation>
    </message>
    <message>
        <source>We auto-retry — no need to come back.</source>
        <translation>自動的に再試行します — 戻ってくる必要はありません。</translation>
    </message>
    <message>
        <source>Watching for permission change…</source>
        <translation>権限の変更を監視しています…</translation>
    </message>
    <message>
        <source>Hide help</source>
        <translation>ヘルプを隠す</translation>
    </message>
    <message>
        <source>Tidvex not in the list?</source>
        <translation>リストに Tidvex がありませんか？</translation>
    </message>
    <message>
        <source>Try this if Tidvex doesn&apos;t appear:</source>
        <translation>Tidvex が表示されない場合は、次をお試しください:</translation>
    </message>
    <message>
        <source>Reveal app</source>
        <translation>アプリを表示</translation>
    </message>
    <message>
        <source>Drag Tidvex.app into the list</source>
        <translation>Tidvex.app をリストにドラッグ</translation>
    </message>
    <message>
        <source>Reset + reprompt</source>
        <translation>リセット + 再要求</translation>
    </message>
    <message>
        <source>Clear stale TCC entry</source>
        <translation>古い TCC エントリを消去</translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation>今はスキップ</translation>
    </message>
    <message>
        <source>Relaunch Tidvex</source>
        <translation>Tidvex を再起動</translation>
    </message>
    <message>
        <source>I granted it — retry</source>
        <translation>許可しました — 再試行</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>アクセスが許可されました</translation>
    </message>
    <message>
        <source>Free, open-source macOS app manager.</source>
        <translation>無料でオープンソースの macOS アプリ管理ツール。</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>ソースコード</translation>
    </message>
    <message>
        <source>Report an Issue</source>
        <translation>問題を報告</translation>
    </message>
    <message>
        <source>File Discovery</source>
        <translation>ファイルの検出</translation>
    </message>
    <message>
        <source>Skip hidden files during scan</source>
        <translation>スキャン時に隠しファイルをスキップ</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>大容量ファイル</translation>
    </message>
    <message>
        <source>Excluded Folders</source>
        <translation>除外フォルダ</translation>
    </message>
    <message>
        <source>Files inside these folders are skipped from the Large &amp; Old Files scan (Downloads, Documents, Desktop).</source>
        <translation>これらのフォルダ内のファイルは、大容量・古いファイルのスキャン（Downloads、Documents、Desktop）から除外されます。</translation>
    </message>
    <message>
        <source>Remove from exclusions</source>
        <translation>除外リストから削除</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>フォルダを追加…</translation>
    </message>
    <message>
        <source>Orphan Finder</source>
        <translation>孤立ファイル検出</translation>
    </message>
    <message>
        <source>Forget Ignored</source>
        <translation>無視リストを消去</translation>
    </message>
    <message>
        <source>Ignored files won&apos;t appear in future orphan scans.</source>
        <translation>無視したファイルは、今後の孤立ファイルのスキャンに表示されません。</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Launch Tidvex at login</source>
        <translation>ログイン時に Tidvex を起動</translation>
    </message>
    <message>
        <source>App Scanning</source>
        <translation>アプリのスキャン</translation>
    </message>
    <message>
        <source>Search sensitivity</source>
        <translation>検索の感度</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Restart Tidvex to apply the selected language.</source>
        <translation>選択した言語を適用するには、Tidvex を再起動してください。</translation>
    </message>
    <message>
        <source>Relaunch Now</source>
        <translation>今すぐ再起動</translation>
    </message>
    <message>
        <source>Show system monitor in menu bar</source>
        <translation>メニューバーにシステムモニタを表示</translation>
    </message>
    <message>
        <source>Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.</source>
        <translation>CPU、メモリ、ディスクのリアルタイムメーターをメニューバーに表示します。オンの間、Tidvex はバックグラウンドで動作し続けます。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Play sound effects</source>
        <translation>効果音を再生</translation>
    </message>
    <message>
        <source>Safety</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>Confirm before deleting files</source>
        <translation>ファイルを削除する前に確認</translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation>自動スキャン</translation>
    </message>
    <message>
        <source>Enable scheduled scanning</source>
        <translation>スケジュールスキャンを有効にする</translation>
    </message>
    <message>
        <source>Scan interval</source>
        <translation>スキャンの間隔</translation>
    </message>
    <message>
        <source>Auto-clean after scan</source>
        <translation>スキャン後に自動でクリーンアップ</translation>
    </message>
    <message>
        <source>Notify on completion</source>
        <translation>完了時に通知</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>前回の実行</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>減らす</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>増やす</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation>クリーンアップ</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概要</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Space Lens</source>
        <translation>スペースレンズ</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>App Uninstaller</source>
        <translation>アプリアンインストーラ</translation>
    </message>
    <message>
        <source>Orphaned Files</source>
        <translation>孤立ファイル</translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation>クリーンアップ</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>クリーンアップの準備完了</translation>
    </message>
    <message>
        <source>Limited access</source>
        <translation>アクセス制限あり</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>修正</translation>
    </message>
    <message>
        <source>Fix permission</source>
        <translation>権限を修正</translation>
    </message>
    <message>
        <source>Full Disk Access granted</source>
        <translation>Full Disk Access 許可済み</translation>
    </message>
    <message>
        <source>Grant FDA in Settings</source>
        <translation>設定で FDA を許可</translation>
    </message>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation>
            <numerusform>%d 個の小さな項目</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %@</source>
        <translation>選択中: %@</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>再スキャン</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>ゴミ箱に入れる</translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation>
            <numerusform>%d 項目 (%@) をゴミ箱に入れますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Items can be restored from the Trash.</source>
        <translation>項目はゴミ箱から戻すことができます。</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>スキャン中…</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>スキャンを停止</translation>
    </message>
    <message>
        <source>See what&apos;s taking up space. Scan a folder to map its contents as bubbles you can explore and clean.</source>
        <translation>何が容量を使っているかを確認できます。フォルダをスキャンすると、その内容がバブルで表示され、中を調べたりクリーンアップしたりできます。</translation>
    </message>
    <message>
        <source>Scan Home Folder</source>
        <translation>ホームフォルダをスキャン</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>フォルダを選択…</translation>
    </message>
    <message>
        <source>Couldn&apos;t move some items to the Trash</source>
        <translation>一部の項目をゴミ箱に入れられませんでした</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>システムのデフォルト</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>中国語（簡体字）</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>中国語（繁体字）</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>ベトナム語</translation>
    </message>
    <message>
        <source>Scan everything at once</source>
        <translation>すべてを一度にスキャン</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>システムジャンク</translation>
    </message>
    <message>
        <source>System caches, logs, and temporary files</source>
        <translation>システムのキャッシュ、ログ、一時ファイル</translation>
    </message>
    <message>
        <source>User Cache</source>
        <translation>ユーザキャッシュ</translation>
    </message>
    <message>
        <source>Application caches and browser data</source>
        <translation>アプリケーションのキャッシュとブラウザのデータ</translation>
    </message>
    <message>
        <source>AI Apps</source>
        <translation>AI アプリ</translation>
    </message>
    <message>
        <source>Local AI app logs, caches, and optional history</source>
        <translation>ローカル AI アプリのログ、キャッシュ、履歴（任意）</translation>
    </message>
    <message>
        <source>Mail Files</source>
        <translation>メールファイル</translation>
    </message>
    <message>
        <source>Downloaded mail attachments</source>
        <translation>ダウンロード済みのメール添付ファイル</translation>
    </message>
    <message>
        <source>Trash Bins</source>
        <translation>ゴミ箱</translation>
    </message>
    <message>
        <source>Files in your Trash</source>
        <translation>ゴミ箱内のファイル</translation>
    </message>
    <message>
        <source>Large &amp; Old Files</source>
        <translation>大容量・古いファイル</translation>
    </message>
    <message>
        <source>Files over 100 MB or older than 1 year</source>
        <translation>100 MB を超えるファイル、または 1 年以上前のファイル</translation>
    </message>
    <message>
        <source>Purgeable Space</source>
        <translation>パージ可能な領域</translation>
    </message>
    <message>
        <source>Reserved by macOS - freed automatically when space is needed</source>
        <translation>macOS が確保している領域 - 空き容量が必要になると自動的に解放されます</translation>
    </message>
    <message>
        <source>Xcode Junk</source>
        <translation>Xcode ジャンク</translation>
    </message>
    <message>
        <source>Derived data, archives, and simulators</source>
        <translation>派生データ、アーカイブ、シミュレータ</translation>
    </message>
    <message>
        <source>Brew Cache</source>
        <translation>Brew キャッシュ</translation>
    </message>
    <message>
        <source>Homebrew download cache</source>
        <translation>Homebrew のダウンロードキャッシュ</translation>
    </message>
    <message>
        <source>Node Cache</source>
        <translation>Node キャッシュ</translation>
    </message>
    <message>
        <source>npm, yarn, and pnpm download caches</source>
        <translation>npm、yarn、pnpm のダウンロードキャッシュ</translation>
    </message>
    <message>
        <source>Docker Cache</source>
        <translation>Docker キャッシュ</translation>
    </message>
    <message>
        <source>Docker images, containers, and build cache</source>
        <translation>Docker のイメージ、コンテナ、ビルドキャッシュ</translation>
    </message>
    <message>
        <source>Every Hour</source>
        <translation>1 時間ごと</translation>
    </message>
    <message>
        <source>Every 3 Hours</source>
        <translation>3 時間ごと</translation>
    </message>
    <message>
        <source>Every 6 Hours</source>
        <translation>6 時間ごと</translation>
    </message>
    <message>
        <source>Every 12 Hours</source>
        <translation>12 時間ごと</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>2 週間ごと</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>毎月</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>厳密</translation>
    </message>
    <message>
        <source>Exact bundle ID and name matches only. Safest option.</source>
        <translation>バンドル ID と名前の完全一致のみを対象にします。最も安全なオプションです。</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>拡張</translation>
    </message>
    <message>
        <source>Includes partial name matching and bundle ID components.</source>
        <translation>名前の部分一致とバンドル ID の構成要素も対象にします。</translation>
    </message>
    <message>
        <source>Deep</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Includes company name, entitlements, and team identifier matching.</source>
        <translation>会社名、エンタイトルメント、チーム ID の一致も対象にします。</translation>
    </message>
    <message>
        <source>CPU %lld%%</source>
        <translation>CPU %lld%%</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation>
            <numerusform>%lld 項目に Full Disk Access が必要です</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation>
            <numerusform>%@ をアンインストール中: %lld 個のファイルに Full Disk Access が必要です</numerusform>
        </translation>
    </message>
    <message>
        <source>Grant Full Disk Access</source>
        <translation>Full Disk Access を許可</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation>
            <numerusform>%lld 項目の削除には Full Disk Access が必要です。「アクセスを許可」をタップすると、1 回の操作で解決できます。</numerusform>
        </translation>
    </message>
    <message>
        <source> and %lld more</source>
        <translation> ほか %lld 件</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %@%@. They may be in use or protected by macOS.</source>
        <translation>%@%@ を削除できませんでした。使用中か、macOS によって保護されている可能性があります。</translation>
    </message>
    <message>
        <source>Found %@ of junk files.</source>
        <translation>%@ のジャンクファイルが見つかりました。</translation>
    </message>
    <message>
        <source>Orphaned Files (%lld)</source>
        <translation>孤立ファイル (%lld)</translation>
    </message>
    <message>
        <source>Ignore Selected (%lld)</source>
        <translation>選択項目を無視 (%lld)</translation>
    </message>
    <message>
        <source>Remove Selected (%lld)</source>
        <translation>選択項目を削除 (%lld)</translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation>
            <numerusform>%lld 項目を完全に削除しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>This will permanently delete this file. This action cannot be undone.</source>
        <translation>このファイルを完全に削除します。この操作は取り消せません。</translation>
    </message>
    <message>
        <source>Minimum size: %lld MB</source>
        <translation>最小サイズ: %lld MB</translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation>
            <numerusform>古いファイルの基準: %lld か月</numerusform>
        </translation>
    </message>
    <message>
        <source>Ignored orphans: %lld</source>
        <translation>無視した孤立ファイル: %lld</translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation>
            <numerusform>%d 項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation>
            <numerusform>%lld 個のファイルを削除 (%@)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation>
            <numerusform>%lld か所を確認中...</numerusform>
        </translation>
    </message>
    <message>
        <source>No additional files found for %@.</source>
        <translation>%@ の追加ファイルは見つかりませんでした。</translation>
    </message>
    <message>
        <source>Remove %@?</source>
        <translation>%@ を削除しますか？</translation>
    </message>
    <message>
        <source>Installed Apps (%lld)</source>
        <translation>インストール済みのアプリ (%lld)</translation>
    </message>
    <message>
        <source>Caches</source>
        <translation>キャッシュ</translation>
    </message>
    <message>
        <source>Application Support</source>
        <translation>Application Support</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Containers</source>
        <translation>コンテナ</translation>
    </message>
    <message>
        <source>Launch Agents</source>
        <translation>Launch Agents</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>その他のファイル</translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation>
            <numerusform>%lld 項目 · %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld of %lld selected</source>
        <translation>%lld / %lld 項目を選択中</translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation>
            <numerusform>%lld 項目をクリーンアップ</numerusform>
        </translation>
    </message>
    <message>
        <source>Clean %@?</source>
        <translation>%@ をクリーンアップしますか？</translation>
    </message>
    <message>
        <source>Largest First</source>
        <translation>大きい順</translation>
    </message>
    <message>
        <source>Smallest First</source>
        <translation>小さい順</translation>
    </message>
    <message>
        <source>Sorted: Largest First</source>
        <translation>並び順: 大きい順</translation>
    </message>
    <message>
        <source>Sorted: Smallest First</source>
        <translation>並び順: 小さい順</translation>
    </message>
    <message>
        <source>free of %@</source>
        <translation>%@ 中の空き容量</translation>
    </message>
    <message>
        <source>%lld%% used</source>
        <translation>%lld%% 使用</translation>
    </message>
    <message>
        <source>of %@ · %lld%% used</source>
        <translation>全 %@ · %lld%% 使用</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>空き容量</translation>
    </message>
    <message>
        <source>Junk Found</source>
        <translation>検出されたジャンク</translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation>
            <numerusform>%lld 個のカテゴリ</numerusform>
        </translation>
    </message>
    <message>
        <source>Run a scan</source>
        <translation>スキャンを実行</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>インストール済み</translation>
    </message>
    <message>
        <source>Managed by macOS</source>
        <translation>macOS が管理</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>空き</translation>
    </message>
    <message>
        <source>%@ is using %@</source>
        <translation>%@ が %@ を使用しています</translation>
    </message>
    <message>
        <source>Grant Full Disk Access for full results</source>
        <translation>すべての結果を得るには Full Disk Access を許可</translation>
    </message>
    <message>
        <source>Without it, most caches and uninstall flows fail.</source>
        <translation>許可がないと、ほとんどのキャッシュの削除とアンインストールが失敗します。</translation>
    </message>
    <message>
        <source>Clean %@</source>
        <translation>%@ をクリーンアップ</translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 項目</numerusform>
        </translation>
    </message>
    <message>
        <source>Currently in: %@</source>
        <translation>現在: %@</translation>
    </message>
    <message>
        <source>%lld%% complete</source>
        <translation>%lld%% 完了</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Access granted. Retrying…</source>
        <translation>アクセスが許可されました。再試行しています…</translation>
    </message>
    <message>
        <source>Access granted — relaunch to apply</source>
        <translation>アクセスが許可されました — 適用するには再起動してください</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll detect the change automatically.</source>
        <translation>ワンタップで設定できます。変更は自動的に検出されます。</translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation>
            <numerusform>ブロックされたパス: %lld 件</numerusform>
        </translation>
    </message>
    <message>
        <source>+ %lld more</source>
        <translation>+ ほか %lld 件</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>バージョン %@</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%@ bytes</source>
        <translation>
            <numerusform>%@ バイト</numerusform>
        </translation>
    </message>
    <message>
        <source>No file manager could show the item, and its folder “%@” could not be opened: %@</source>
        <translation>ファイルマネージャで項目を表示できず、フォルダ「%1$@」も開けませんでした: %2$@</translation>
    </message>
    <message>
        <source>Could Not Check for Updates</source>
        <translation>アップデートを確認できませんでした</translation>
    </message>
    <message>
        <source>The release page “%@” could not be opened: %@</source>
        <translation>リリースページ「%1$@」を開けませんでした: %2$@</translation>
    </message>
    <message>
        <source>Reserved for system</source>
        <translation>システム用に予約済み</translation>
    </message>
    <message>
        <source>Could Not Open the Page</source>
        <translation>ページを開けませんでした</translation>
    </message>
    <message>
        <source>The page “%@” could not be opened: %@</source>
        <translation>ページ「%1$@」を開けませんでした: %2$@</translation>
    </message>
</context>
</TS>
