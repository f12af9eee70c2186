<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Album</name>
    <message>
        <source>Cannot add photograph &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlbumFile</name>
    <message>
        <source>album file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read album file &quot;%1&quot;. Line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The line starts with &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document type declarations are not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An element has more than %1 attributes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements are nested more than %1 deep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> for &quot;%1&quot; (line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid boolean value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read album file &quot;%1&quot;. The file is not an album file: it holds binary data, such as a picture&apos;s, not text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read album file &quot;%1&quot;. Its root element &quot;%2&quot; has no &quot;version&quot; attribute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open this album. It may have been saved in a newer version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read album file &quot;%1&quot;. It claims %2 photographs; an album can hold at most %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The album file &quot;%1&quot; is the photograph &quot;%2&quot;, one of the photographs given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not an album file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColourSchemes</name>
    <message>
        <source>Are you sure you want to overwrite the colour scheme, &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the scheme &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileNames</name>
    <message>
        <source>The file name is not valid UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file name contains a control character (U+%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is %1, not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is larger than %1 MB, more than any %2 can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file name specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>photograph of up to 200 megapixels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>Cannot create the lock file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a symbolic link, not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It keeps being replaced.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenerationRun</name>
    <message>
        <source>There are no photographs in this album to generate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create directory &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <source>Cannot load the built-in stylesheet &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JpegCodec</name>
    <message>
        <source>The decoding was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot decode file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image is %1 x %2 pixels; the largest image that can be processed has %3 megapixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for an image of %1 x %2 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot encode JPEG image. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It uses %1 bits per sample, which Fotoloom cannot read; saving it as an ordinary 8-bit JPEG helps.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputChecks</name>
    <message>
        <source>Cannot generate the album into &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot generate the album: the %1 size %2 × %3 is not valid; width and height must be at least 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the photograph &quot;%1&quot; would be replaced by the generated file &quot;%2&quot;. Choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the album copy would replace &quot;%1&quot;, which is not an earlier copy of this album made in this folder. Rename that file or choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another run is writing into this folder. Wait until it has finished, or choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (from &quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder holds another album, &quot;%1&quot;%2, which an update of this album would remove. Choose another output folder, or generate without updating to replace that album.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageGenerator</name>
    <message>
        <source>Could not load photo page template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load index page template</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoGenerator</name>
    <message>
        <source>Cannot resize &quot;%1&quot; to %2 x %3 pixels for the %4; the largest image that can be processed has %5 megapixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot process &quot;%1&quot;. There is not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; ends early, so part of its picture is missing; copying the photograph again from where it came from may help.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Photograph</name>
    <message>
        <source>Can&apos;t convert to rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t convert to photo size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot use &quot;%1&quot; for this photograph. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a JPEG file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key line must end with &quot;]&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key name has a broken escape sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key name is empty or contains &quot;/&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value comes before the first [key] line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Default settings are used; the damaged file has been kept as &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set data for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create key &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete key &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete value &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged file &quot;%1&quot; could not be kept aside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create directory &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShowFailure</name>
    <message>
        <source>Out of memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StylesheetFile</name>
    <message>
        <source>stylesheet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TColourChooser</name>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Grey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TColourPage</name>
    <message>
        <source>You can customize the mood of your album by selecting and modifying a colour scheme below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour Scheme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;age Colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;ext Colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Link Colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hover Link Colour:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TColourPreview</name>
    <message>
        <source>Sample Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Hover Link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDialogService</name>
    <message>
        <source>Fotoloom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFinishedPage</name>
    <message>
        <source>Web Album Completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Finished Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close This Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need extra help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How do I upload this album to my website?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How do I get my own website?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where can I get my other questions answered?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGeneratingPage</name>
    <message>
        <source>Preparing Photographs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating Pages...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The generation stopped because of the error. The files written before it stay in the output folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TIndexPage</name>
    <message>
        <source>The index contains clickable &quot;thumbnails&quot; of each photograph in your album. If you have lots of photos, the index may be split into many pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thumbnail &amp;Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include &amp;link back to home page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;URL:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TIndexPreview</name>
    <message>
        <source>Back to Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page [1] [2] [3]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOutputPage</name>
    <message>
        <source>Congratulations! You&apos;re ready to start generating your album. Please select the folder in which you would like the album to be generated, and click Finish to begin the generation process. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output &amp;Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes only the files that differ from those the last update left in this folder, and removes the files of that update that the album no longer has.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update only what changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives such a photograph its page without an image and goes on; the finished page lists them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;kip photographs that cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder you&apos;ve selected already exists. Files inside this folder may be overwritten during the album generation process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do &amp;not overwrite photos in this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPhotoPage</name>
    <message>
        <source>The photograph page displays a large photograph and your title and caption, as well as navigational links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Thumbnail Navigation Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate in &amp;Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Navigation Controls Above Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Navigation Controls Below Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small (320 x 240)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium (640 x 480)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large (800 x 600)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Large (1024 x 768)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit pages to phone &amp;screens</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPhotoPagePreview</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod tempor invidunt ut labore et dolore magna aliquyam.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTitlePage</name>
    <message>
        <source>Album &amp;Title: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album &amp;Description:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About Fotoloom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donations are accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you find Fotoloom useful, please consider a donation; it helps to keep the program free and improving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a Donation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAdvancedOptions</name>
    <message>
        <source>Advanced Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can tweak additional advanced options here. These changes will affect all albums, not just the currently opened one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t use filenames as the photo titles when no title is specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize portrait oriented photos along the top edge for larger photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output images and HTML pages using &quot;photoX&quot; file naming convention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow HTML markup in titles and captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make small images bigger to fit the desired size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmFotoloom</name>
    <message>
        <source>Web Album Files (*.alb)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotoloom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This photograph could not be found. It may have been moved to a different folder or renamed since it was first added to this album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error displaying this photograph. It may be corrupted or not a proper JPEG file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current album has not been saved. Are you sure you want to create a new one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current album has not been saved. Are you sure you want to open a new one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current album has not been saved. Are you sure you want to quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Album...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Album Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Album Data &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Generate Web Album...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Stylesheet &amp;Template...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Advanced O&amp;ptions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Photo...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Folder of Photos...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Upside Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Photo &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Photo &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visit Product Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit the Online &amp;Support Forums</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for &amp;Newer Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a &amp;Donation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a New Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an Existing Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the Current Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Your Web Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View the Help File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Fotoloom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Date Taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by &amp;Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reverse Photo Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate &amp;Upside-Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sort Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;otate Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Photograph Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Current Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Web Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Photographs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selected Photographs Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selected Photographs Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of the original photographs could not be found. They may have been moved to a different folder or renamed since you first added them to this album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Missing Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error displaying this photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Another Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Caption:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Fotoloom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This album is currently empty, but you may select one of the following options to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add photographs to this album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a previously saved album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the Fotoloom help file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support is also available on the web:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit the online support forums</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for newer version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Image File (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder containing photos that you&apos;d like to add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t find any JPEG photos in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fotoloom will search for your missing photos in the folder you choose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The album file &quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 It is added all the same, but the album cannot be generated until it is replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These %1 files are added all the same, but the album cannot be generated until they are replaced:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Folder of Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop Photos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmGenerate</name>
    <message>
        <source>Album Generation Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next  &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the &quot;Next&quot; and &quot;Previous&quot; buttons below to further customize your photo album. When you are satisfied with your selections, click &quot;Finish&quot; to begin the generation process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped 1 photograph that could not be read; its page has no image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1 photographs that could not be read; their pages have no image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The album shows 1 photograph incomplete:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The album shows %1 photographs incomplete:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed 1 file an earlier run made that the album no longer has:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed %1 files an earlier run made that the album no longer has:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmStylesheet</name>
    <message>
        <source>Stylesheet Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This stylesheet template determines the overall style of your album. It is not recommended that you alter this stylesheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascading Style Sheets (*.css);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will reset the stylesheet to its default value. Are you sure you want to do this?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tips</name>
    <message>
        <source>Error loading tips.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Turns JPEG photographs into a static web photo album.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An album file (.alb) to open, or a JPEG photograph to start a new album with.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
