<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message>
        <source>Settings…</source>
        <translation>Cài đặt…</translation>
    </message>
    <message>
        <source>Quit Tidvex</source>
        <translation>Thoát Tidvex</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Cập nhật</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>Could Not Reveal the Item</source>
        <translation>Không thể hiển thị mục</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scanning for related files...</source>
        <translation>Đang quét tìm tệp liên quan...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Bỏ chọn tất cả</translation>
    </message>
    <message>
        <source>No Related Files</source>
        <translation>Không có tệp liên quan</translation>
    </message>
    <message>
        <source>Removal Failed</source>
        <translation>Gỡ bỏ thất bại</translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation>Tìm ứng dụng</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Làm mới</translation>
    </message>
    <message>
        <source>Loading installed apps...</source>
        <translation>Đang tải các ứng dụng đã cài đặt...</translation>
    </message>
    <message>
        <source>No Apps Found</source>
        <translation>Không tìm thấy ứng dụng</translation>
    </message>
    <message>
        <source>Could not find any installed applications.</source>
        <translation>Không tìm thấy ứng dụng nào đã cài đặt.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Thử lại</translation>
    </message>
    <message>
        <source>Select an App</source>
        <translation>Chọn một ứng dụng</translation>
    </message>
    <message>
        <source>Select an app from the list to see all its related files across your system.</source>
        <translation>Chọn một ứng dụng trong danh sách để xem mọi tệp liên quan của nó trên hệ thống.</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Kích thước</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>Hiển thị trong Finder</translation>
    </message>
    <message>
        <source>Remove this file</source>
        <translation>Gỡ bỏ tệp này</translation>
    </message>
    <message>
        <source>This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.</source>
        <translation>Tệp này sẽ được chuyển vào Thùng rác. Tệp cần quyền quản trị để gỡ bỏ sẽ bị xóa vĩnh viễn.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Gỡ bỏ</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Quét</translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation>Lọc tệp</translation>
    </message>
    <message>
        <source>Not Scanned</source>
        <translation>Chưa quét</translation>
    </message>
    <message>
        <source>Run a scan to analyze this category.</source>
        <translation>Hãy chạy quét để phân tích danh mục này.</translation>
    </message>
    <message>
        <source>Scan Now</source>
        <translation>Quét ngay</translation>
    </message>
    <message>
        <source>All Clean</source>
        <translation>Đã sạch</translation>
    </message>
    <message>
        <source>No junk files found in this category.</source>
        <translation>Không tìm thấy tệp rác nào trong danh mục này.</translation>
    </message>
    <message>
        <source>This will permanently delete the selected files. This cannot be undone.</source>
        <translation>Các tệp đã chọn sẽ bị xóa vĩnh viễn. Không thể hoàn tác thao tác này.</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Dọn dẹp</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Hệ thống</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Sáng</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Tối</translation>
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
        <translation>Theo dõi hệ thống</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Trực tiếp</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Bộ nhớ</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Ổ đĩa</translation>
    </message>
    <message>
        <source>Open Tidvex</source>
        <translation>Mở Tidvex</translation>
    </message>
    <message>
        <source>Select all in this category</source>
        <translation>Chọn tất cả trong danh mục này</translation>
    </message>
    <message>
        <source>CLEANING</source>
        <translation>ĐANG DỌN DẸP</translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation>Đang dọn dẹp…</translation>
    </message>
    <message>
        <source>SCANNING</source>
        <translation>ĐANG QUÉT</translation>
    </message>
    <message>
        <source>Scanning your Mac</source>
        <translation>Đang quét máy Mac của bạn</translation>
    </message>
    <message>
        <source>USED</source>
        <translation>ĐÃ DÙNG</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Dung lượng</translation>
    </message>
    <message>
        <source>Smart Scan</source>
        <translation>Quét thông minh</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Đã dùng</translation>
    </message>
    <message>
        <source>Junk</source>
        <translation>Rác</translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation>Có thể giải&#xa0;phóng</translation>
    </message>
    <message>
        <source>Storage composition</source>
        <translation>Phân bổ dung lượng</translation>
    </message>
    <message>
        <source>total</source>
        <translation>tổng</translation>
    </message>
    <message>
        <source>Suggested for you</source>
        <translation>Gợi ý cho bạn</translation>
    </message>
    <message>
        <source>Found so far</source>
        <translation>Đã tìm thấy</translation>
    </message>
    <message>
        <source>Your Mac is clean</source>
        <translation>Máy Mac của bạn đã sạch</translation>
    </message>
    <message>
        <source>found</source>
        <translation>được tìm thấy</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>Quét lại</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>Theo danh mục</translation>
    </message>
    <message>
        <source>freed</source>
        <translation>được giải phóng</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>Full Disk Access required</source>
        <translation>Cần quyền Full Disk Access</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll auto-retry what failed.</source>
        <translation>Thiết lập chỉ với một lần nhấn. Những mục thất bại sẽ được tự động thử lại.</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>Thiết lập</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Select a category from the sidebar to get started.</source>
        <translation>Chọn một danh mục ở thanh bên để bắt đầu.</translation>
    </message>
    <message>
        <source>Couldn&apos;t clean everything</source>
        <translation>Không thể dọn dẹp hết</translation>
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
        <translation>Có gì bên trong</translation>
    </message>
    <message>
        <source>Three things, done well.</source>
        <translation>Ba việc, làm thật tốt.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>Permission granted</source>
        <translation>Đã cấp quyền</translation>
    </message>
    <message>
        <source>One permission, then we&apos;re done</source>
        <translation>Chỉ một quyền nữa là xong</translation>
    </message>
    <message>
        <source>Tidvex can now reach the locations macOS protects by default.</source>
        <translation>Giờ đây Tidvex có thể truy cập các vị trí mà macOS bảo vệ theo mặc định.</translation>
    </message>
    <message>
        <source>macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.</source>
        <translation>macOS ẩn một số thư mục khỏi mọi ứng dụng cho đến khi bạn cho phép. Tidvex cần chúng để tìm bộ nhớ đệm và gỡ cài đặt sạch sẽ.</translation>
    </message>
    <message>
        <source>All set — moving you to the next step.</source>
        <translation>Đã xong — đang chuyển sang bước tiếp theo.</translation>
    </message>
    <message>
        <source>Reopen Settings</source>
        <translation>Mở lại Settings</translation>
    </message>
    <message>
        <source>Open Settings &amp; reveal Tidvex</source>
        <translation>Mở Settings và hiển thị Tidvex</translation>
    </message>
    <message>
        <source>Reveal app again</source>
        <translation>Hiển thị lại ứng dụng</translation>
    </message>
    <message>
        <source>Reset permissions</source>
        <translation>Đặt lại quyền</translation>
    </message>
    <message>
        <source>Tip: drag the icon on the left straight into the list.</source>
        <translation>Mẹo: kéo biểu tượng bên trái thẳng vào danh sách.</translation>
    </message>
    <message>
        <source>You&apos;re ready</source>
        <translation>Bạn đã sẵn sàng</translation>
    </message>
    <message>
        <source>Ready when you are</source>
        <translation>Sẵn sàng khi bạn cần</translation>
    </message>
    <message>
        <source>Hit Start to run your first Smart Scan.</source>
        <translation>Nhấn Bắt đầu để chạy Quét thông minh lần đầu tiên.</translation>
    </message>
    <message>
        <source>Some features will be limited without Full Disk Access. You can grant it later in Settings.</source>
        <translation>Một số tính năng sẽ bị hạn chế khi không có quyền Full Disk Access. Bạn có thể cấp quyền này sau trong Settings.</translation>
    </message>
    <message>
        <source>Reclaim your Mac</source>
        <translation>Lấy lại dung lượng cho máy Mac</translation>
    </message>
    <message>
        <source>Apple sells you small disks. We help you keep them clean.</source>
        <translation>Apple bán cho bạn những ổ đĩa nhỏ. Tidvex giúp bạn giữ chúng gọn gàng.</translation>
    </message>
    <message>
        <source>Scan for Orphans</source>
        <translation>Quét tệp mồ côi</translation>
    </message>
    <message>
        <source>Scanning for orphaned files...</source>
        <translation>Đang quét tìm tệp mồ côi...</translation>
    </message>
    <message>
        <source>No Orphaned Files</source>
        <translation>Không có tệp mồ côi</translation>
    </message>
    <message>
        <source>No leftover files from uninstalled apps were found.</source>
        <translation>Không tìm thấy tệp còn sót nào của các ứng dụng đã gỡ cài đặt.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Some files could not be removed</source>
        <translation>Không thể gỡ bỏ một số tệp</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Sao chép đường dẫn</translation>
    </message>
    <message>
        <source>Always Ignore</source>
        <translation>Luôn bỏ qua</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Xóa vĩnh viễn</translation>
    </message>
    <message>
        <source>Drag this icon into the Full Disk Access list in System Settings.</source>
        <translation>Kéo biểu tượng này vào danh sách Full Disk Access trong System Settings.</translation>
    </message>
    <message>
        <source>Tidvex.app</source>
        <translation>Tidvex.app</translation>
    </message>
    <message>
        <source>Drag to the Settings list</source>
        <translation>Kéo vào danh sách trong Settings</translation>
    </message>
    <message>
        <source>Retrying the operation now.</source>
        <translation>Đang thử lại thao tác.</translation>
    </message>
    <message>
        <source>macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.</source>
        <translation>macOS áp dụng quyền Full Disk Access khi Tidvex khởi động lại. Hãy khởi động lại để hoàn tất — chỉ mất một giây.</translation>
    </message>
    <message>
        <source>Or drag the icon on the left straight into Settings.</source>
        <translation>Hoặc kéo biểu tượng bên trái thẳng vào Settings.</translation>
    </message>
    <message>
        <source>Turn on Tidvex</source>
        <translation>Bật Tidvex</translation>
    </message>
    <message>
        <source>Toggle the row that appears.</source>
        <translation>Bật công tắc ở dòng vừa xuất hiện.</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>Xác thực</translation>
    </message>
    <message>
        <source>Touch ID or password.</source>
        <translation>Touch ID hoặc mật khẩu.</translation>
    </message>
    <message>
        <source>We auto-retry — no need to come back.</source>
        <translation>Tidvex sẽ tự động thử lại — bạn không cần quay lại.</translation>
    </message>
    <message>
        <source>Watching for permission change…</source>
        <translation>Đang chờ quyền thay đổi…</translation>
    </message>
    <message>
        <source>Hide help</source>
        <translation>Ẩn trợ giúp</translation>
    </message>
    <message>
        <source>Tidvex not in the list?</source>
        <translation>Không thấy Tidvex trong danh sách?</translation>
    </message>
    <message>
        <source>Try this if Tidvex doesn&apos;t appear:</source>
        <translation>Hãy thử cách sau nếu Tidvex không xuất hiện:</translation>
    </message>
    <message>
        <source>Reveal app</source>
        <translation>Hiển thị ứng dụng</translation>
    </message>
    <message>
        <source>Drag Tidvex.app into the list</source>
        <translation>Kéo Tidvex.app vào danh sách</translation>
    </message>
    <message>
        <source>Reset + reprompt</source>
        <translation>Đặt lại + hỏi lại</translation>
    </message>
    <message>
        <source>Clear stale TCC entry</source>
        <translation>Xóa mục TCC cũ</translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Relaunch Tidvex</source>
        <translation>Khởi động lại Tidvex</translation>
    </message>
    <message>
        <source>I granted it — retry</source>
        <translation>Tôi đã cấp quyền — thử lại</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Đã cấp quyền truy cập</translation>
    </message>
    <message>
        <source>Free, open-source macOS app manager.</source>
        <translation>Trình quản lý ứng dụng macOS miễn phí, mã nguồn mở.</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>Mã nguồn</translation>
    </message>
    <message>
        <source>Report an Issue</source>
        <translation>Báo cáo sự cố</translation>
    </message>
    <message>
        <source>File Discovery</source>
        <translation>Tìm kiếm tệp</translation>
    </message>
    <message>
        <source>Skip hidden files during scan</source>
        <translation>Bỏ qua tệp ẩn khi quét</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>Tệp lớn</translation>
    </message>
    <message>
        <source>Excluded Folders</source>
        <translation>Thư mục loại trừ</translation>
    </message>
    <message>
        <source>Files inside these folders are skipped from the Large &amp; Old Files scan (Downloads, Documents, Desktop).</source>
        <translation>Các tệp trong những thư mục này được bỏ qua khi quét Tệp lớn và cũ (Downloads, Documents, Desktop).</translation>
    </message>
    <message>
        <source>Remove from exclusions</source>
        <translation>Gỡ khỏi danh sách loại trừ</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Thêm thư mục…</translation>
    </message>
    <message>
        <source>Orphan Finder</source>
        <translation>Tìm tệp mồ côi</translation>
    </message>
    <message>
        <source>Forget Ignored</source>
        <translation>Quên các mục đã bỏ qua</translation>
    </message>
    <message>
        <source>Ignored files won&apos;t appear in future orphan scans.</source>
        <translation>Các tệp đã bỏ qua sẽ không xuất hiện trong những lần quét tệp mồ côi sau.</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Khởi động</translation>
    </message>
    <message>
        <source>Launch Tidvex at login</source>
        <translation>Mở Tidvex khi đăng nhập</translation>
    </message>
    <message>
        <source>App Scanning</source>
        <translation>Quét ứng dụng</translation>
    </message>
    <message>
        <source>Search sensitivity</source>
        <translation>Độ nhạy tìm kiếm</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message>
        <source>Restart Tidvex to apply the selected language.</source>
        <translation>Khởi động lại Tidvex để áp dụng ngôn ngữ đã chọn.</translation>
    </message>
    <message>
        <source>Relaunch Now</source>
        <translation>Khởi động lại ngay</translation>
    </message>
    <message>
        <source>Show system monitor in menu bar</source>
        <translation>Hiện trình theo dõi hệ thống trên thanh menu</translation>
    </message>
    <message>
        <source>Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.</source>
        <translation>Chỉ số CPU, bộ nhớ và ổ đĩa theo thời gian thực trên thanh menu. Tidvex tiếp tục chạy nền khi tùy chọn này bật.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Âm thanh</translation>
    </message>
    <message>
        <source>Play sound effects</source>
        <translation>Phát hiệu ứng âm thanh</translation>
    </message>
    <message>
        <source>Safety</source>
        <translation>An toàn</translation>
    </message>
    <message>
        <source>Confirm before deleting files</source>
        <translation>Xác nhận trước khi xóa tệp</translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation>Quét tự động</translation>
    </message>
    <message>
        <source>Enable scheduled scanning</source>
        <translation>Bật quét theo lịch</translation>
    </message>
    <message>
        <source>Scan interval</source>
        <translation>Chu kỳ quét</translation>
    </message>
    <message>
        <source>Auto-clean after scan</source>
        <translation>Tự động dọn dẹp sau khi quét</translation>
    </message>
    <message>
        <source>Notify on completion</source>
        <translation>Thông báo khi hoàn tất</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>Lần chạy gần nhất</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Giảm</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Tăng</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation>Dọn dẹp</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Lịch</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Giới thiệu</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Tổng quan</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Bảng điều khiển</translation>
    </message>
    <message>
        <source>Space Lens</source>
        <translation>Kính lúp dung lượng</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>App Uninstaller</source>
        <translation>Gỡ cài đặt ứng dụng</translation>
    </message>
    <message>
        <source>Orphaned Files</source>
        <translation>Tệp mồ côi</translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation>Dọn dẹp</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>Sẵn sàng dọn dẹp</translation>
    </message>
    <message>
        <source>Limited access</source>
        <translation>Truy cập hạn chế</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Sửa</translation>
    </message>
    <message>
        <source>Fix permission</source>
        <translation>Sửa quyền</translation>
    </message>
    <message>
        <source>Full Disk Access granted</source>
        <translation>Đã cấp quyền Full Disk Access</translation>
    </message>
    <message>
        <source>Grant FDA in Settings</source>
        <translation>Cấp quyền Full Disk Access trong Settings</translation>
    </message>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation>
            <numerusform>%d mục nhỏ hơn</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %@</source>
        <translation>Đã chọn: %@</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Chưa chọn mục nào</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Quét lại</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Chuyển vào Thùng rác</translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation>
            <numerusform>Chuyển %d mục (%@) vào Thùng rác?</numerusform>
        </translation>
    </message>
    <message>
        <source>Items can be restored from the Trash.</source>
        <translation>Có thể khôi phục các mục từ Thùng rác.</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Bị từ chối truy cập</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Đang quét…</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>Dừng quét</translation>
    </message>
    <message>
        <source>See what&apos;s taking up space. Scan a folder to map its contents as bubbles you can explore and clean.</source>
        <translation>Xem những gì đang chiếm dung lượng. Quét một thư mục để hiển thị nội dung của nó thành các bong bóng mà bạn có thể khám phá và dọn dẹp.</translation>
    </message>
    <message>
        <source>Scan Home Folder</source>
        <translation>Quét thư mục chính</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Chọn thư mục…</translation>
    </message>
    <message>
        <source>Couldn&apos;t move some items to the Trash</source>
        <translation>Không thể chuyển một số mục vào Thùng rác</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>Mặc định hệ thống</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Tiếng Anh</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Tiếng Nhật</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Tiếng Trung (Giản thể)</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Tiếng Trung (Phồn thể)</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Tiếng Việt</translation>
    </message>
    <message>
        <source>Scan everything at once</source>
        <translation>Quét mọi thứ cùng lúc</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>Rác hệ thống</translation>
    </message>
    <message>
        <source>System caches, logs, and temporary files</source>
        <translation>Bộ nhớ đệm, nhật ký và tệp tạm của hệ thống</translation>
    </message>
    <message>
        <source>User Cache</source>
        <translation>Bộ nhớ đệm người dùng</translation>
    </message>
    <message>
        <source>Application caches and browser data</source>
        <translation>Bộ nhớ đệm ứng dụng và dữ liệu trình duyệt</translation>
    </message>
    <message>
        <source>AI Apps</source>
        <translation>Ứng dụng AI</translation>
    </message>
    <message>
        <source>Local AI app logs, caches, and optional history</source>
        <translation>Nhật ký, bộ nhớ đệm và lịch sử (tùy chọn) của ứng dụng AI cục bộ</translation>
    </message>
    <message>
        <source>Mail Files</source>
        <translation>Tệp thư</translation>
    </message>
    <message>
        <source>Downloaded mail attachments</source>
        <translation>Tệp đính kèm thư đã tải về</translation>
    </message>
    <message>
        <source>Trash Bins</source>
        <translation>Thùng rác</translation>
    </message>
    <message>
        <source>Files in your Trash</source>
        <translation>Các tệp trong Thùng rác của bạn</translation>
    </message>
    <message>
        <source>Large &amp; Old Files</source>
        <translation>Tệp lớn và cũ</translation>
    </message>
    <message>
        <source>Files over 100 MB or older than 1 year</source>
        <translation>Tệp lớn hơn 100 MB hoặc cũ hơn 1 năm</translation>
    </message>
    <message>
        <source>Purgeable Space</source>
        <translation>Dung lượng có thể giải phóng</translation>
    </message>
    <message>
        <source>Reserved by macOS - freed automatically when space is needed</source>
        <translation>Do macOS giữ chỗ - tự động giải phóng khi cần dung lượng</translation>
    </message>
    <message>
        <source>Xcode Junk</source>
        <translation>Rác Xcode</translation>
    </message>
    <message>
        <source>Derived data, archives, and simulators</source>
        <translation>Dữ liệu dẫn xuất, bản lưu trữ và trình mô phỏng</translation>
    </message>
    <message>
        <source>Brew Cache</source>
        <translation>Bộ nhớ đệm Brew</translation>
    </message>
    <message>
        <source>Homebrew download cache</source>
        <translation>Bộ nhớ đệm tải về của Homebrew</translation>
    </message>
    <message>
        <source>Node Cache</source>
        <translation>Bộ nhớ đệm Node</translation>
    </message>
    <message>
        <source>npm, yarn, and pnpm download caches</source>
        <translation>Bộ nhớ đệm tải về của npm, yarn và pnpm</translation>
    </message>
    <message>
        <source>Docker Cache</source>
        <translation>Bộ nhớ đệm Docker</translation>
    </message>
    <message>
        <source>Docker images, containers, and build cache</source>
        <translation>Image, container và bộ nhớ đệm build của Docker</translation>
    </message>
    <message>
        <source>Every Hour</source>
        <translation>Mỗi giờ</translation>
    </message>
    <message>
        <source>Every 3 Hours</source>
        <translation>Mỗi 3 giờ</translation>
    </message>
    <message>
        <source>Every 6 Hours</source>
        <translation>Mỗi 6 giờ</translation>
    </message>
    <message>
        <source>Every 12 Hours</source>
        <translation>Mỗi 12 giờ</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Hằng ngày</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hằng tuần</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>Mỗi 2 tuần</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Hằng tháng</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Chưa bao giờ</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>Nghiêm ngặt</translation>
    </message>
    <message>
        <source>Exact bundle ID and name matches only. Safest option.</source>
        <translation>Chỉ khớp chính xác bundle ID và tên. Tùy chọn an toàn nhất.</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Nâng cao</translation>
    </message>
    <message>
        <source>Includes partial name matching and bundle ID components.</source>
        <translation>Bao gồm khớp một phần tên và các thành phần của bundle ID.</translation>
    </message>
    <message>
        <source>Deep</source>
        <translation>Chuyên sâu</translation>
    </message>
    <message>
        <source>Includes company name, entitlements, and team identifier matching.</source>
        <translation>Bao gồm khớp tên công ty, entitlement và team identifier.</translation>
    </message>
    <message>
        <source>CPU %lld%%</source>
        <translation>CPU %lld%%</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation>
            <numerusform>%lld mục cần quyền Full Disk Access</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation>
            <numerusform>Đang gỡ cài đặt %@: %lld tệp cần quyền Full Disk Access</numerusform>
        </translation>
    </message>
    <message>
        <source>Grant Full Disk Access</source>
        <translation>Cấp quyền Full Disk Access</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation>
            <numerusform>%lld mục cần quyền Full Disk Access để gỡ bỏ. Nhấn Cấp quyền để khắc phục chỉ trong một bước.</numerusform>
        </translation>
    </message>
    <message>
        <source> and %lld more</source>
        <translation> và %lld mục khác</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %@%@. They may be in use or protected by macOS.</source>
        <translation>Không thể gỡ bỏ %@%@. Có thể chúng đang được sử dụng hoặc được macOS bảo vệ.</translation>
    </message>
    <message>
        <source>Found %@ of junk files.</source>
        <translation>Đã tìm thấy %@ tệp rác.</translation>
    </message>
    <message>
        <source>Orphaned Files (%lld)</source>
        <translation>Tệp mồ côi (%lld)</translation>
    </message>
    <message>
        <source>Ignore Selected (%lld)</source>
        <translation>Bỏ qua mục đã chọn (%lld)</translation>
    </message>
    <message>
        <source>Remove Selected (%lld)</source>
        <translation>Gỡ bỏ mục đã chọn (%lld)</translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation>
            <numerusform>Xóa vĩnh viễn %lld mục?</numerusform>
        </translation>
    </message>
    <message>
        <source>This will permanently delete this file. This action cannot be undone.</source>
        <translation>Tệp này sẽ bị xóa vĩnh viễn. Không thể hoàn tác thao tác này.</translation>
    </message>
    <message>
        <source>Minimum size: %lld MB</source>
        <translation>Kích thước tối thiểu: %lld MB</translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation>
            <numerusform>Tệp cũ hơn: %lld tháng</numerusform>
        </translation>
    </message>
    <message>
        <source>Ignored orphans: %lld</source>
        <translation>Tệp mồ côi đã bỏ qua: %lld</translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation>
            <numerusform>%d mục</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld tệp</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation>
            <numerusform>Gỡ bỏ %lld tệp (%@)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation>
            <numerusform>Đang kiểm tra %lld vị trí...</numerusform>
        </translation>
    </message>
    <message>
        <source>No additional files found for %@.</source>
        <translation>Không tìm thấy tệp bổ sung nào cho %@.</translation>
    </message>
    <message>
        <source>Remove %@?</source>
        <translation>Gỡ bỏ %@?</translation>
    </message>
    <message>
        <source>Installed Apps (%lld)</source>
        <translation>Ứng dụng đã cài đặt (%lld)</translation>
    </message>
    <message>
        <source>Caches</source>
        <translation>Bộ nhớ đệm</translation>
    </message>
    <message>
        <source>Application Support</source>
        <translation>Application Support</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tùy chọn</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Nhật ký</translation>
    </message>
    <message>
        <source>Containers</source>
        <translation>Containers</translation>
    </message>
    <message>
        <source>Launch Agents</source>
        <translation>Launch Agents</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Tệp khác</translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation>
            <numerusform>%lld mục · %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld of %lld selected</source>
        <translation>Đã chọn %lld trên %lld</translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation>
            <numerusform>Dọn dẹp %lld mục</numerusform>
        </translation>
    </message>
    <message>
        <source>Clean %@?</source>
        <translation>Dọn dẹp %@?</translation>
    </message>
    <message>
        <source>Largest First</source>
        <translation>Lớn nhất trước</translation>
    </message>
    <message>
        <source>Smallest First</source>
        <translation>Nhỏ nhất trước</translation>
    </message>
    <message>
        <source>Sorted: Largest First</source>
        <translation>Sắp xếp: Lớn nhất trước</translation>
    </message>
    <message>
        <source>Sorted: Smallest First</source>
        <translation>Sắp xếp: Nhỏ nhất trước</translation>
    </message>
    <message>
        <source>free of %@</source>
        <translation>trống trên tổng %@</translation>
    </message>
    <message>
        <source>%lld%% used</source>
        <translation>Đã dùng %lld%%</translation>
    </message>
    <message>
        <source>of %@ · %lld%% used</source>
        <translation>trên %@ · đã&#xa0;dùng&#xa0;%lld%%</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>Dung lượng trống</translation>
    </message>
    <message>
        <source>Junk Found</source>
        <translation>Rác tìm thấy</translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation>
            <numerusform>trong %lld danh mục</numerusform>
        </translation>
    </message>
    <message>
        <source>Run a scan</source>
        <translation>Hãy chạy quét</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>đã cài đặt</translation>
    </message>
    <message>
        <source>Managed by macOS</source>
        <translation>Do macOS quản lý</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Trống</translation>
    </message>
    <message>
        <source>%@ is using %@</source>
        <translation>%@ đang chiếm %@</translation>
    </message>
    <message>
        <source>Grant Full Disk Access for full results</source>
        <translation>Cấp quyền Full Disk Access để có kết quả đầy đủ</translation>
    </message>
    <message>
        <source>Without it, most caches and uninstall flows fail.</source>
        <translation>Nếu không có quyền này, phần lớn việc dọn bộ nhớ đệm và gỡ cài đặt sẽ thất bại.</translation>
    </message>
    <message>
        <source>Clean %@</source>
        <translation>Dọn dẹp %@</translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld mục</numerusform>
        </translation>
    </message>
    <message>
        <source>Currently in: %@</source>
        <translation>Đang xử lý: %@</translation>
    </message>
    <message>
        <source>%lld%% complete</source>
        <translation>Hoàn tất %lld%%</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Bỏ qua</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tiếp</translation>
    </message>
    <message>
        <source>Access granted. Retrying…</source>
        <translation>Đã cấp quyền truy cập. Đang thử lại…</translation>
    </message>
    <message>
        <source>Access granted — relaunch to apply</source>
        <translation>Đã cấp quyền truy cập — khởi động lại để áp dụng</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll detect the change automatically.</source>
        <translation>Thiết lập chỉ với một lần nhấn. Thay đổi sẽ được tự động phát hiện.</translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation>
            <numerusform>%lld đường dẫn bị chặn</numerusform>
        </translation>
    </message>
    <message>
        <source>+ %lld more</source>
        <translation>+ %lld mục khác</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>Phiên bản %@</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Khác</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%@ bytes</source>
        <translation>
            <numerusform>%@ byte</numerusform>
        </translation>
    </message>
    <message>
        <source>No file manager could show the item, and its folder “%@” could not be opened: %@</source>
        <translation>Không trình quản lý tệp nào hiển thị được mục này, và không thể mở thư mục “%1$@” chứa nó: %2$@</translation>
    </message>
    <message>
        <source>Could Not Check for Updates</source>
        <translation>Không thể kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>The release page “%@” could not be opened: %@</source>
        <translation>Không thể mở trang phát hành “%1$@”: %2$@</translation>
    </message>
    <message>
        <source>Reserved for system</source>
        <translation>Dành riêng cho hệ thống</translation>
    </message>
    <message>
        <source>Could Not Open the Page</source>
        <translation>Không thể mở trang</translation>
    </message>
    <message>
        <source>The page “%@” could not be opened: %@</source>
        <translation>Không thể mở trang “%1$@”: %2$@</translation>
    </message>
</context>
</TS>
