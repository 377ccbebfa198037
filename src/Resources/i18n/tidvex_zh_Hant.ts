<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit Tidvex</source>
        <translation>結束 Tidvex</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Could Not Reveal the Item</source>
        <translation>無法顯示該項目</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Scanning for related files...</source>
        <translation>正在掃描相關檔案…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>取消全選</translation>
    </message>
    <message>
        <source>No Related Files</source>
        <translation>沒有相關檔案</translation>
    </message>
    <message>
        <source>Removal Failed</source>
        <translation>移除失敗</translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation>搜尋 App</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Loading installed apps...</source>
        <translation>正在載入已安裝的 App…</translation>
    </message>
    <message>
        <source>No Apps Found</source>
        <translation>找不到 App</translation>
    </message>
    <message>
        <source>Could not find any installed applications.</source>
        <translation>找不到任何已安裝的應用程式。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Select an App</source>
        <translation>選擇 App</translation>
    </message>
    <message>
        <source>Select an app from the list to see all its related files across your system.</source>
        <translation>從清單中選擇一個 App，即可查看它在系統中的所有相關檔案。</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>應用程式</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>在 Finder 中顯示</translation>
    </message>
    <message>
        <source>Remove this file</source>
        <translation>移除此檔案</translation>
    </message>
    <message>
        <source>This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.</source>
        <translation>此檔案將被丟到垃圾桶。需要管理者權限才能移除的檔案會被永久刪除。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation>篩選檔案</translation>
    </message>
    <message>
        <source>Not Scanned</source>
        <translation>尚未掃描</translation>
    </message>
    <message>
        <source>Run a scan to analyze this category.</source>
        <translation>執行掃描以分析此類別。</translation>
    </message>
    <message>
        <source>Scan Now</source>
        <translation>立即掃描</translation>
    </message>
    <message>
        <source>All Clean</source>
        <translation>非常乾淨</translation>
    </message>
    <message>
        <source>No junk files found in this category.</source>
        <translation>此類別中沒有找到垃圾檔案。</translation>
    </message>
    <message>
        <source>This will permanently delete the selected files. This cannot be undone.</source>
        <translation>這會永久刪除所選的檔案，且無法復原。</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系統</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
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
        <translation>系統監視器</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>即時</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>記憶體</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>磁碟</translation>
    </message>
    <message>
        <source>Open Tidvex</source>
        <translation>打開 Tidvex</translation>
    </message>
    <message>
        <source>Select all in this category</source>
        <translation>選取此類別中的所有項目</translation>
    </message>
    <message>
        <source>CLEANING</source>
        <translation>清理中</translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation>正在清理…</translation>
    </message>
    <message>
        <source>SCANNING</source>
        <translation>掃描中</translation>
    </message>
    <message>
        <source>Scanning your Mac</source>
        <translation>正在掃描你的 Mac</translation>
    </message>
    <message>
        <source>USED</source>
        <translation>已使用</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>儲存空間</translation>
    </message>
    <message>
        <source>Smart Scan</source>
        <translation>智慧型掃描</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>已使用</translation>
    </message>
    <message>
        <source>Junk</source>
        <translation>垃圾檔案</translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation>可清除</translation>
    </message>
    <message>
        <source>Storage composition</source>
        <translation>儲存空間組成</translation>
    </message>
    <message>
        <source>total</source>
        <translation>總計</translation>
    </message>
    <message>
        <source>Suggested for you</source>
        <translation>為你建議</translation>
    </message>
    <message>
        <source>Found so far</source>
        <translation>目前已找到</translation>
    </message>
    <message>
        <source>Your Mac is clean</source>
        <translation>你的 Mac 很乾淨</translation>
    </message>
    <message>
        <source>found</source>
        <translation>已找到</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>再次掃描</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>依類別</translation>
    </message>
    <message>
        <source>freed</source>
        <translation>已釋放</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Full Disk Access required</source>
        <translation>需要 Full Disk Access</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll auto-retry what failed.</source>
        <translation>一鍵設定。失敗的項目會自動重試。</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>立即設定</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Select a category from the sidebar to get started.</source>
        <translation>從側邊欄選擇一個類別即可開始。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clean everything</source>
        <translation>無法清理所有項目</translation>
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
        <translation>功能一覽</translation>
    </message>
    <message>
        <source>Three things, done well.</source>
        <translation>三件事，件件做好。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Permission granted</source>
        <translation>已授予權限</translation>
    </message>
    <message>
        <source>One permission, then we&apos;re done</source>
        <translation>只需一項權限，即可完成</translation>
    </message>
    <message>
        <source>Tidvex can now reach the locations macOS protects by default.</source>
        <translation>Tidvex 現在可以存取 macOS 預設保護的位置。</translation>
    </message>
    <message>
        <source>macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.</source>
        <translation>除非你另行允許，否則 macOS 會對所有 App 隱藏某些檔案夾。我們需要存取這些檔案夾，才能找到快取並完整解除安裝。</translation>
    </message>
    <message>
        <source>All set — moving you to the next step.</source>
        <translation>一切就緒，即將前往下一步。</translation>
    </message>
    <message>
        <source>Reopen Settings</source>
        <translation>重新打開 Settings</translation>
    </message>
    <message>
        <source>Open Settings &amp; reveal Tidvex</source>
        <translation>打開 Settings 並顯示 Tidvex</translation>
    </message>
    <message>
        <source>Reveal app again</source>
        <translation>再次顯示 App</translation>
    </message>
    <message>
        <source>Reset permissions</source>
        <translation>重設權限</translation>
    </message>
    <message>
        <source>Tip: drag the icon on the left straight into the list.</source>
        <translation>提示：將左側的圖示直接拖移到清單中。</translation>
    </message>
    <message>
        <source>You&apos;re ready</source>
        <translation>一切就緒</translation>
    </message>
    <message>
        <source>Ready when you are</source>
        <translation>隨時可以開始</translation>
    </message>
    <message>
        <source>Hit Start to run your first Smart Scan.</source>
        <translation>按下「開始」即可執行你的第一次智慧型掃描。</translation>
    </message>
    <message>
        <source>Some features will be limited without Full Disk Access. You can grant it later in Settings.</source>
        <translation>沒有 Full Disk Access，部分功能會受到限制。你可以稍後在 Settings 中授予。</translation>
    </message>
    <message>
        <source>Reclaim your Mac</source>
        <translation>讓你的 Mac 重獲空間</translation>
    </message>
    <message>
        <source>Apple sells you small disks. We help you keep them clean.</source>
        <translation>Apple 賣給你的磁碟空間不大，我們幫你保持整潔。</translation>
    </message>
    <message>
        <source>Scan for Orphans</source>
        <translation>掃描孤立檔案</translation>
    </message>
    <message>
        <source>Scanning for orphaned files...</source>
        <translation>正在掃描孤立檔案…</translation>
    </message>
    <message>
        <source>No Orphaned Files</source>
        <translation>沒有孤立檔案</translation>
    </message>
    <message>
        <source>No leftover files from uninstalled apps were found.</source>
        <translation>沒有找到已解除安裝 App 的殘留檔案。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Some files could not be removed</source>
        <translation>部分檔案無法移除</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>複製路徑</translation>
    </message>
    <message>
        <source>Always Ignore</source>
        <translation>一律忽略</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>永久刪除</translation>
    </message>
    <message>
        <source>Drag this icon into the Full Disk Access list in System Settings.</source>
        <translation>將此圖示拖移到 System Settings 中的 Full Disk Access 清單。</translation>
    </message>
    <message>
        <source>Tidvex.app</source>
        <translation>Tidvex.app</translation>
    </message>
    <message>
        <source>Drag to the Settings list</source>
        <translation>拖移到 Settings 清單</translation>
    </message>
    <message>
        <source>Retrying the operation now.</source>
        <translation>正在重試操作。</translation>
    </message>
    <message>
        <source>macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.</source>
        <translation>macOS 會在 Tidvex 再次啟動時套用 Full Disk Access。重新啟動即可完成，只需一秒鐘。</translation>
    </message>
    <message>
        <source>Or drag the icon on the left straight into Settings.</source>
        <translation>或將左側的圖示直接拖移到 Settings 中。</translation>
    </message>
    <message>
        <source>Turn on Tidvex</source>
        <translation>開啟 Tidvex</translation>
    </message>
    <message>
        <source>Toggle the row that appears.</source>
        <translation>打開出現的那一列的開關。</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>驗證</translation>
    </message>
    <message>
        <source>Touch ID or password.</source>
        <translation>Touch ID 或密碼。</translation>
    </message>
    <message>
        <source>We auto-retry — no need to come back.</source>
        <translation>我們會自動重試，你不需要再回來。</translation>
    </message>
    <message>
        <source>Watching for permission change…</source>
        <translation>正在等候權限變更…</translation>
    </message>
    <message>
        <source>Hide help</source>
        <translation>隱藏說明</translation>
    </message>
    <message>
        <source>Tidvex not in the list?</source>
        <translation>清單中沒有 Tidvex？</translation>
    </message>
    <message>
        <source>Try this if Tidvex doesn&apos;t appear:</source>
        <translation>如果 Tidvex 沒有出現，請試試：</translation>
    </message>
    <message>
        <source>Reveal app</source>
        <translation>顯示 App</translation>
    </message>
    <message>
        <source>Drag Tidvex.app into the list</source>
        <translation>將 Tidvex.app 拖移到清單中</translation>
    </message>
    <message>
        <source>Reset + reprompt</source>
        <translation>重設 + 重新詢問</translation>
    </message>
    <message>
        <source>Clear stale TCC entry</source>
        <translation>清除過期的 TCC 項目</translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation>暫時略過</translation>
    </message>
    <message>
        <source>Relaunch Tidvex</source>
        <translation>重新啟動 Tidvex</translation>
    </message>
    <message>
        <source>I granted it — retry</source>
        <translation>我已授予，重試</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>已取得權限</translation>
    </message>
    <message>
        <source>Free, open-source macOS app manager.</source>
        <translation>免費、開放原始碼的 macOS App 管理工具。</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>原始碼</translation>
    </message>
    <message>
        <source>Report an Issue</source>
        <translation>回報問題</translation>
    </message>
    <message>
        <source>File Discovery</source>
        <translation>檔案搜尋</translation>
    </message>
    <message>
        <source>Skip hidden files during scan</source>
        <translation>掃描時略過隱藏檔案</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>大型檔案</translation>
    </message>
    <message>
        <source>Excluded Folders</source>
        <translation>排除的檔案夾</translation>
    </message>
    <message>
        <source>Files inside these folders are skipped from the Large &amp; Old Files scan (Downloads, Documents, Desktop).</source>
        <translation>「大型與舊檔案」掃描會略過這些檔案夾中的檔案（Downloads、Documents、Desktop）。</translation>
    </message>
    <message>
        <source>Remove from exclusions</source>
        <translation>從排除清單中移除</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>加入檔案夾…</translation>
    </message>
    <message>
        <source>Orphan Finder</source>
        <translation>孤立檔案搜尋</translation>
    </message>
    <message>
        <source>Forget Ignored</source>
        <translation>清除忽略清單</translation>
    </message>
    <message>
        <source>Ignored files won&apos;t appear in future orphan scans.</source>
        <translation>已忽略的檔案不會出現在之後的孤立檔案掃描中。</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>Launch Tidvex at login</source>
        <translation>登入時啟動 Tidvex</translation>
    </message>
    <message>
        <source>App Scanning</source>
        <translation>App 掃描</translation>
    </message>
    <message>
        <source>Search sensitivity</source>
        <translation>搜尋敏感度</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Restart Tidvex to apply the selected language.</source>
        <translation>重新啟動 Tidvex 以套用所選的語言。</translation>
    </message>
    <message>
        <source>Relaunch Now</source>
        <translation>立即重新啟動</translation>
    </message>
    <message>
        <source>Show system monitor in menu bar</source>
        <translation>在選單列顯示系統監視器</translation>
    </message>
    <message>
        <source>Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.</source>
        <translation>在選單列即時顯示 CPU、記憶體和磁碟用量。開啟此選項時，Tidvex 會在背景持續執行。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>聲音</translation>
    </message>
    <message>
        <source>Play sound effects</source>
        <translation>播放音效</translation>
    </message>
    <message>
        <source>Safety</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>Confirm before deleting files</source>
        <translation>刪除檔案前先確認</translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation>自動掃描</translation>
    </message>
    <message>
        <source>Enable scheduled scanning</source>
        <translation>啟用排程掃描</translation>
    </message>
    <message>
        <source>Scan interval</source>
        <translation>掃描間隔</translation>
    </message>
    <message>
        <source>Auto-clean after scan</source>
        <translation>掃描後自動清理</translation>
    </message>
    <message>
        <source>Notify on completion</source>
        <translation>完成時通知</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>上次執行</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>減少</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>增加</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>排程</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概覽</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>儀表板</translation>
    </message>
    <message>
        <source>Space Lens</source>
        <translation>空間透鏡</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>應用程式</translation>
    </message>
    <message>
        <source>App Uninstaller</source>
        <translation>App 解除安裝</translation>
    </message>
    <message>
        <source>Orphaned Files</source>
        <translation>孤立檔案</translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>可以清理</translation>
    </message>
    <message>
        <source>Limited access</source>
        <translation>存取受限</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>修正</translation>
    </message>
    <message>
        <source>Fix permission</source>
        <translation>修正權限</translation>
    </message>
    <message>
        <source>Full Disk Access granted</source>
        <translation>已取得 Full Disk Access</translation>
    </message>
    <message>
        <source>Grant FDA in Settings</source>
        <translation>在 Settings 中授予 Full Disk Access</translation>
    </message>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation>
            <numerusform>%d 個較小的項目</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %@</source>
        <translation>已選取：%@</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>未選取任何項目</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>重新掃描</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>丟到垃圾桶</translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation>
            <numerusform>要將 %d 個項目（%@）丟到垃圾桶嗎？</numerusform>
        </translation>
    </message>
    <message>
        <source>Items can be restored from the Trash.</source>
        <translation>項目可以從垃圾桶中還原。</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>拒絕存取</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>正在掃描…</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>停止掃描</translation>
    </message>
    <message>
        <source>See what&apos;s taking up space. Scan a folder to map its contents as bubbles you can explore and clean.</source>
        <translation>查看是什麼佔用了空間。掃描檔案夾，即可將其內容畫成可以探索和清理的泡泡圖。</translation>
    </message>
    <message>
        <source>Scan Home Folder</source>
        <translation>掃描個人專屬檔案夾</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>選擇檔案夾…</translation>
    </message>
    <message>
        <source>Couldn&apos;t move some items to the Trash</source>
        <translation>無法將部分項目丟到垃圾桶</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系統預設</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日文</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>簡體中文</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>越南文</translation>
    </message>
    <message>
        <source>Scan everything at once</source>
        <translation>一次掃描所有項目</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>系統垃圾檔案</translation>
    </message>
    <message>
        <source>System caches, logs, and temporary files</source>
        <translation>系統快取、記錄檔和暫存檔案</translation>
    </message>
    <message>
        <source>User Cache</source>
        <translation>使用者快取</translation>
    </message>
    <message>
        <source>Application caches and browser data</source>
        <translation>應用程式快取和瀏覽器資料</translation>
    </message>
    <message>
        <source>AI Apps</source>
        <translation>AI App</translation>
    </message>
    <message>
        <source>Local AI app logs, caches, and optional history</source>
        <translation>本機 AI App 的記錄檔、快取和可選的歷史記錄</translation>
    </message>
    <message>
        <source>Mail Files</source>
        <translation>郵件檔案</translation>
    </message>
    <message>
        <source>Downloaded mail attachments</source>
        <translation>已下載的郵件附件</translation>
    </message>
    <message>
        <source>Trash Bins</source>
        <translation>垃圾桶</translation>
    </message>
    <message>
        <source>Files in your Trash</source>
        <translation>垃圾桶中的檔案</translation>
    </message>
    <message>
        <source>Large &amp; Old Files</source>
        <translation>大型與舊檔案</translation>
    </message>
    <message>
        <source>Files over 100 MB or older than 1 year</source>
        <translation>超過 100 MB 或超過 1 年的檔案</translation>
    </message>
    <message>
        <source>Purgeable Space</source>
        <translation>可清除空間</translation>
    </message>
    <message>
        <source>Reserved by macOS - freed automatically when space is needed</source>
        <translation>由 macOS 保留，需要空間時會自動釋放</translation>
    </message>
    <message>
        <source>Xcode Junk</source>
        <translation>Xcode 垃圾檔案</translation>
    </message>
    <message>
        <source>Derived data, archives, and simulators</source>
        <translation>衍生資料、封存檔和模擬器</translation>
    </message>
    <message>
        <source>Brew Cache</source>
        <translation>Brew 快取</translation>
    </message>
    <message>
        <source>Homebrew download cache</source>
        <translation>Homebrew 下載快取</translation>
    </message>
    <message>
        <source>Node Cache</source>
        <translation>Node 快取</translation>
    </message>
    <message>
        <source>npm, yarn, and pnpm download caches</source>
        <translation>npm、yarn 和 pnpm 下載快取</translation>
    </message>
    <message>
        <source>Docker Cache</source>
        <translation>Docker 快取</translation>
    </message>
    <message>
        <source>Docker images, containers, and build cache</source>
        <translation>Docker 映像檔、容器和建置快取</translation>
    </message>
    <message>
        <source>Every Hour</source>
        <translation>每小時</translation>
    </message>
    <message>
        <source>Every 3 Hours</source>
        <translation>每 3 小時</translation>
    </message>
    <message>
        <source>Every 6 Hours</source>
        <translation>每 6 小時</translation>
    </message>
    <message>
        <source>Every 12 Hours</source>
        <translation>每 12 小時</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>每週</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>每 2 週</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>永不</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>嚴格</translation>
    </message>
    <message>
        <source>Exact bundle ID and name matches only. Safest option.</source>
        <translation>僅比對完全相符的 Bundle ID 和名稱。最安全的選項。</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>加強</translation>
    </message>
    <message>
        <source>Includes partial name matching and bundle ID components.</source>
        <translation>包含部分名稱比對和 Bundle ID 的組成部分。</translation>
    </message>
    <message>
        <source>Deep</source>
        <translation>深入</translation>
    </message>
    <message>
        <source>Includes company name, entitlements, and team identifier matching.</source>
        <translation>包含公司名稱、授權項目（entitlements）和團隊識別碼比對。</translation>
    </message>
    <message>
        <source>CPU %lld%%</source>
        <translation>CPU %lld%%</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation>
            <numerusform>%lld 個項目需要 Full Disk Access</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation>
            <numerusform>正在解除安裝 %@：%lld 個檔案需要 Full Disk Access</numerusform>
        </translation>
    </message>
    <message>
        <source>Grant Full Disk Access</source>
        <translation>授予 Full Disk Access</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation>
            <numerusform>%lld 個項目需要 Full Disk Access 才能移除。按一下「授予 Full Disk Access」即可一步修正。</numerusform>
        </translation>
    </message>
    <message>
        <source> and %lld more</source>
        <translation> 及其他 %lld 個項目</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %@%@. They may be in use or protected by macOS.</source>
        <translation>無法移除 %@%@。這些項目可能正在使用中，或受到 macOS 保護。</translation>
    </message>
    <message>
        <source>Found %@ of junk files.</source>
        <translation>找到 %@ 的垃圾檔案。</translation>
    </message>
    <message>
        <source>Orphaned Files (%lld)</source>
        <translation>孤立檔案（%lld）</translation>
    </message>
    <message>
        <source>Ignore Selected (%lld)</source>
        <translation>忽略所選項目（%lld）</translation>
    </message>
    <message>
        <source>Remove Selected (%lld)</source>
        <translation>移除所選項目（%lld）</translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation>
            <numerusform>要永久刪除 %lld 個項目嗎？</numerusform>
        </translation>
    </message>
    <message>
        <source>This will permanently delete this file. This action cannot be undone.</source>
        <translation>這會永久刪除此檔案。此動作無法復原。</translation>
    </message>
    <message>
        <source>Minimum size: %lld MB</source>
        <translation>最小大小：%lld MB</translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation>
            <numerusform>檔案時間早於：%lld 個月前</numerusform>
        </translation>
    </message>
    <message>
        <source>Ignored orphans: %lld</source>
        <translation>已忽略的孤立檔案：%lld</translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation>
            <numerusform>%d 個項目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld 個檔案</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation>
            <numerusform>移除 %lld 個檔案（%@）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation>
            <numerusform>正在檢查 %lld 個位置…</numerusform>
        </translation>
    </message>
    <message>
        <source>No additional files found for %@.</source>
        <translation>找不到 %@ 的其他檔案。</translation>
    </message>
    <message>
        <source>Remove %@?</source>
        <translation>要移除 %@ 嗎？</translation>
    </message>
    <message>
        <source>Installed Apps (%lld)</source>
        <translation>已安裝的 App（%lld）</translation>
    </message>
    <message>
        <source>Caches</source>
        <translation>快取</translation>
    </message>
    <message>
        <source>Application Support</source>
        <translation>Application Support</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好設定</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>記錄檔</translation>
    </message>
    <message>
        <source>Containers</source>
        <translation>容器</translation>
    </message>
    <message>
        <source>Launch Agents</source>
        <translation>Launch Agents</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>其他檔案</translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation>
            <numerusform>%lld 個項目 · %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld of %lld selected</source>
        <translation>已選取 %lld 個，共 %lld 個</translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation>
            <numerusform>清理 %lld 個項目</numerusform>
        </translation>
    </message>
    <message>
        <source>Clean %@?</source>
        <translation>要清理 %@ 嗎？</translation>
    </message>
    <message>
        <source>Largest First</source>
        <translation>由大到小</translation>
    </message>
    <message>
        <source>Smallest First</source>
        <translation>由小到大</translation>
    </message>
    <message>
        <source>Sorted: Largest First</source>
        <translation>排序：由大到小</translation>
    </message>
    <message>
        <source>Sorted: Smallest First</source>
        <translation>排序：由小到大</translation>
    </message>
    <message>
        <source>free of %@</source>
        <translation>可用，共 %@</translation>
    </message>
    <message>
        <source>%lld%% used</source>
        <translation>已使用 %lld%%</translation>
    </message>
    <message>
        <source>of %@ · %lld%% used</source>
        <translation>共 %@ · 已使用 %lld%%</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>可用空間</translation>
    </message>
    <message>
        <source>Junk Found</source>
        <translation>找到的垃圾檔案</translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation>
            <numerusform>分布於 %lld 個類別</numerusform>
        </translation>
    </message>
    <message>
        <source>Run a scan</source>
        <translation>執行掃描</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>App</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>已安裝</translation>
    </message>
    <message>
        <source>Managed by macOS</source>
        <translation>由 macOS 管理</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>%@ is using %@</source>
        <translation>%@ 佔用了 %@</translation>
    </message>
    <message>
        <source>Grant Full Disk Access for full results</source>
        <translation>授予 Full Disk Access 以取得完整結果</translation>
    </message>
    <message>
        <source>Without it, most caches and uninstall flows fail.</source>
        <translation>若未授予，大部分快取清理和解除安裝流程都會失敗。</translation>
    </message>
    <message>
        <source>Clean %@</source>
        <translation>清理 %@</translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 個項目</numerusform>
        </translation>
    </message>
    <message>
        <source>Currently in: %@</source>
        <translation>目前位於：%@</translation>
    </message>
    <message>
        <source>%lld%% complete</source>
        <translation>已完成 %lld%%</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Access granted. Retrying…</source>
        <translation>已取得權限。正在重試…</translation>
    </message>
    <message>
        <source>Access granted — relaunch to apply</source>
        <translation>已取得權限，重新啟動即可套用</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll detect the change automatically.</source>
        <translation>一鍵設定。我們會自動偵測變更。</translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation>
            <numerusform>%lld 個受阻擋的路徑</numerusform>
        </translation>
    </message>
    <message>
        <source>+ %lld more</source>
        <translation>+ 其他 %lld 個</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>版本 %@</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%@ bytes</source>
        <translation>
            <numerusform>%@ 位元組</numerusform>
        </translation>
    </message>
    <message>
        <source>No file manager could show the item, and its folder “%@” could not be opened: %@</source>
        <translation>沒有檔案管理器能顯示該項目，其所在檔案夾「%1$@」也無法打開：%2$@</translation>
    </message>
    <message>
        <source>Could Not Check for Updates</source>
        <translation>無法檢查更新</translation>
    </message>
    <message>
        <source>The release page “%@” could not be opened: %@</source>
        <translation>無法打開發佈頁面「%1$@」：%2$@</translation>
    </message>
    <message>
        <source>Reserved for system</source>
        <translation>系統保留</translation>
    </message>
    <message>
        <source>Could Not Open the Page</source>
        <translation>無法打開頁面</translation>
    </message>
    <message>
        <source>The page “%@” could not be opened: %@</source>
        <translation>無法打開頁面「%1$@」：%2$@</translation>
    </message>
</context>
</TS>
