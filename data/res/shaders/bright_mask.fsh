// Pressed look of an icon: the sprite brightened.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(min(c.rgb * 1.3 + vec3(0.08 * c.a), vec3(c.a)), c.a);
}
